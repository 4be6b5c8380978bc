#pragma once
// A state enumeration kept as an int, so that the inspector, scenarios and
// dumps can read and set it by its number while code uses the names.
namespace sr {

template <class E>
class StateField {
public:
    StateField(E value = E{}) : value_(static_cast<int>(value)) {}
    StateField& operator=(E value) {
        value_ = static_cast<int>(value);
        return *this;
    }
    operator E() const { return static_cast<E>(value_); }
    int& number() { return value_; }

private:
    int value_;
};

} // namespace sr
