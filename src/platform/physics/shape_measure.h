#pragma once
// A measure of a collider's shape (its centre, radius, height or size): reads
// and assigns as a T, and a write tells the collider, which files itself for
// rays by its shape (ray_filing.h).
namespace sr {

template <class Owner, class T>
class ShapeMeasure {
public:
    ShapeMeasure(Owner& owner, const T& value) : owner_(owner), value_(value) {}
    ShapeMeasure(const ShapeMeasure&) = delete; // one collider's own
    ShapeMeasure& operator=(const T& value) {
        value_ = value;
        owner_.reshaped();
        return *this;
    }
    ShapeMeasure& operator=(const ShapeMeasure& other) { return *this = other.value_; }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // Where the inspector writes; Owner::inspect tells the owner instead.
    T& storage() { return value_; }

private:
    Owner& owner_;
    T value_;
};

} // namespace sr
