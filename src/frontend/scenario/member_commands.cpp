/*
 * Adds the commands that call, set and compare members of behaviours by name. A word is split by
 * splitMember, memberTarget finds the object behind it, and an Inspector filled from that object
 * yields the field or operation. The checks run splitMember at parse time, which is why the
 * actions dereference its result without a test. The Inspector is a local of each action and has
 * to outlive the field or operation taken from it.
 */
#include "frontend/scenario/core_commands.h"

#include "frontend/scenario/argument_checks.h"

namespace sr {

namespace {

// "[OBJECT[/CHILD...]/]CLASS.MEMBER": the behaviour of that class on that
// object, or the first live one of the class.
struct MemberName {
    std::string object; // empty: the first live behaviour of the class
    std::string cls;
    std::string name;
};

// Splits at the last slash, then at the first dot after it, so dots in object names do no harm.
// Panel/Child/Health.value has its last slash at 11 and the dot at 18, giving Panel/Child, Health
// and value. A further dot stays in the member's name: A.b.c is class A, member b.c.
std::optional<MemberName> splitMember(const std::string& word) {
    const auto slash = word.rfind('/');
    const auto from = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = word.find('.', from);
    // Refuses a word with an empty part: no dot, nothing before the dot, nothing after it, or a
    // leading slash with no object in front.
    if (dot == std::string::npos || dot == from || dot + 1 == word.size() || slash == 0) return std::nullopt;
    return MemberName{from ? word.substr(0, slash) : "", word.substr(from, dot - from), word.substr(dot + 1)};
}

Check member(std::size_t min, std::size_t max) {
    // The limits are captured by value because the returned check sits in the command table long
    // after this call has ended.
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, min, max)) return r;
        if (!splitMember(l.words[0])) return "expects [OBJECT/]CLASS.NAME, got \"" + l.words[0] + "\"";
        return std::nullopt;
    };
}

Inspectable& memberTarget(ScenarioContext& ctx, const MemberName& m) {
    // Without an object the search is ScenarioContext::target's, which prefers active objects and
    // can end at a data asset. With one, only that object's components are tried, whether it is
    // active or not, and no asset is considered.
    if (m.object.empty()) return ctx.target(m.cls);
    auto* object = findObjectAt(ctx.engine, m.object);
    if (!object) throw ScenarioFailure{"no object at \"" + m.object + "\""};
    for (const auto& c : object->components())
        if (!c->isDestroyed() && m.cls == c->className()) return *c;
    throw ScenarioFailure{"\"" + m.object + "\" has no " + m.cls};
}

} // namespace

void addMemberCommands(ScenarioCommands& c) {
    c["call"] = {"call [OBJECT/]CLASS.OPERATION [ARG]", member(1, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                     const auto m = *splitMember(l.words[0]);
                     auto& target = memberTarget(ctx, m);
                     Inspector inspector;
                     target.inspect(inspector);
                     const auto* operation = inspector.findOperation(m.name);
                     if (!operation) throw ScenarioFailure{m.cls + " has no operation \"" + m.name + "\""};
                     // The argument is passed on as written, quotes included, and is empty when
                     // the line has none.
                     operation->run(l.restAfter(1));
                 }};
    c["set"] = {"set [OBJECT/]CLASS.FIELD VALUE|\"TEXT\"", member(2, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                    const auto m = *splitMember(l.words[0]);
                    Inspector inspector;
                    const auto& f = fieldOf(memberTarget(ctx, m), m.name, inspector);
                    // Quotes come off before parsing, so "" can set an empty text. The message
                    // shows the value as it stood in the line, with its quotes.
                    if (!parseField(f.slot, textValue(l.restAfter(1))))
                        throw ScenarioFailure{"\"" + l.restAfter(1) + "\" does not fit " + l.words[0]};
                }};
    c["expect-field"] = {"expect-field [OBJECT/]CLASS.FIELD VALUE", member(1, 1000),
                         [](ScenarioContext& ctx, const ScenarioLine& l) {
                             const auto m = *splitMember(l.words[0]);
                             Inspector inspector;
                             const auto actual = formatField(fieldOf(memberTarget(ctx, m), m.name, inspector).slot);
                             // Compared with the raw text, so quotes in the line count as
                             // characters. An empty value is expected by leaving it out, which is
                             // why the check asks for one word only.
                             expect(actual == l.restAfter(1),
                                    l.words[0] + " is \"" + actual + "\", expected \"" + l.restAfter(1) + "\"");
                         }};
    c["expect-component"] = {"expect-component OBJECT[/CHILD...] CLASS.FIELD VALUE|\"TEXT\"",
                             [](const ScenarioLine& l) -> std::optional<std::string> {
                                 if (auto r = needWords(l, 2, 1000)) return r;
                                 const auto m = splitMember(l.words[1]);
                                 // The object is a word of its own here, so one inside the member
                                 // word would name it twice and is refused.
                                 if (!m || !m->object.empty()) return "expects CLASS.FIELD, got \"" + l.words[1] + "\"";
                                 return textProblem(l.restAfter(2));
                             },
                             [](ScenarioContext& ctx, const ScenarioLine& l) {
                                 auto m = *splitMember(l.words[1]);
                                 // Filled in from the first word, which is never empty, so
                                 // memberTarget stays with this object and does not look for the
                                 // class elsewhere.
                                 m.object = l.words[0];
                                 Inspector inspector;
                                 const auto actual = formatField(fieldOf(memberTarget(ctx, m), m.name, inspector).slot);
                                 // Unlike expect-field, quotes are taken off: both "" and a
                                 // missing value expect an empty text.
                                 const auto wanted = textValue(l.restAfter(2));
                                 expect(actual == wanted, l.words[0] + " " + l.words[1] + " is \"" + actual +
                                                              "\", expected \"" + wanted + "\"");
                             }};
}

} // namespace sr
