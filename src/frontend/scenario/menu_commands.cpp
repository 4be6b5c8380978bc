/*
 * Registers commands that type into input fields and check buttons, sounds and requests made of
 * the device. Each table entry pairs a usage text and a check, which sees only the parsed line,
 * with a run function that also gets the scenario context. The run functions index words and
 * unwrap numbers without testing again, so they rely on their check having accepted the line. URL
 * and share expectations look at the newest record in an engine service, so an earlier request is
 * out of reach once another follows it.
 */
#include "frontend/scenario/menu_commands.h"

#include <algorithm>
#include <filesystem>

#include "frontend/scenario/argument_checks.h"
#include "platform/app/share_sheet.h"
#include "platform/app/url_opener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/text/text.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/input_field_widget.h"

namespace sr {

namespace {

// The kind completes the failure text, article included: "an input field" gives "... is not an
// input field". The object lookup comes first, so a bad path is left to ctx.object.
template <class T>
T& widgetAt(ScenarioContext& ctx, const std::string& path, const char* kind) {
    if (auto* widget = ctx.object(path).get<T>()) return *widget;
    throw ScenarioFailure{"\"" + path + "\" is not " + kind};
}

// Joins the clip names for a failure message, in voice order and with repeats kept. A voice
// without a clip appears as "?", so two voices may read "theme, ?".
std::string sounding(Engine& engine) {
    std::string names;
    for (const auto& voice : engine.service<AudioMixer>().voices())
        names += (names.empty() ? "" : ", ") + (voice.clip ? voice.clip->name() : "?");
    return names.empty() ? "nothing" : names;
}

} // namespace

void addMenuCommands(ScenarioCommands& c) {
    c["type"] = {"type OBJECT[/CHILD...] TEXT|\"TEXT\"", textAfter(1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                     auto& field = widgetAt<InputFieldWidget>(ctx, l.words[0], "an input field");
                     // A field under an inactive parent is refused as well, since a player could
                     // not type into it.
                     if (!field.object().activeInHierarchy()) throw ScenarioFailure{"\"" + l.words[0] + "\" is not shown"};
                     field.setText(textValue(l.restAfter(1)));
                 }};
    c["expect-clickable"] = {"expect-clickable OBJECT[/CHILD...] true|false", boolLast(2),
                             [](ScenarioContext& ctx, const ScenarioLine& l) {
                                 const bool actual = widgetAt<ButtonWidget>(ctx, l.words[0], "a button").clickable;
                                 // Compares two booleans: a word other than "true" counts as false
                                 // here, so only the check keeps a misspelling from passing as
                                 // false.
                                 expect(actual == (l.words[1] == "true"), "\"" + l.words[0] + "\" is " +
                                                                              (actual ? "clickable" : "not clickable"));
                             }};
    c["expect-sounding"] = {"expect-sounding CLIP true|false", boolLast(2), [](ScenarioContext& ctx, const ScenarioLine& l) {
                                const auto voices = ctx.engine.service<AudioMixer>().voices();
                                // The clip name has to match exactly, and one voice playing it is
                                // enough. The clip is tested first because a voice may have none.
                                const bool actual = std::any_of(voices.begin(), voices.end(), [&](const Voice& v) {
                                    return v.clip && v.clip->name() == l.words[0];
                                });
                                expect(actual == (l.words[1] == "true"),
                                       "\"" + l.words[0] + "\" is " + (actual ? "" : "not ") + "sounding (sounding: " +
                                           sounding(ctx.engine) + ")");
                            }};
    c["expect-url"] = {"expect-url URL|(none)", words(1, 1),
                       [](ScenarioContext& ctx, const ScenarioLine& l) {
                           const auto& opened = ctx.engine.service<UrlOpener>().opened();
                           // "(none)" stands for an empty list, which also keeps back() from being
                           // called on one.
                           const std::string actual = opened.empty() ? "(none)" : opened.back();
                           expect(actual == l.words[0], "the last URL opened is " + actual);
                       }};
    c["expect-quit"] = {"expect-quit true|false", boolLast(1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const bool actual = ctx.engine.quitRequested();
                            expect(actual == (l.words[0] == "true"),
                                   std::string("the game has ") + (actual ? "" : "not ") + "quit");
                        }};
    c["expect-share"] = {"expect-share TITLE | TEXT|\"TEXT\"",
                         [](const ScenarioLine& l) -> std::optional<std::string> {
                             // The first bar divides title from text, so the text may hold bars
                             // but the title may not: "Score | 3 | 4" gives the title "Score" and
                             // the text "3 | 4". The run function has to split at the same bar.
                             const auto bar = l.rest.find('|');
                             if (bar == std::string::npos) return "expects TITLE | TEXT";
                             return textProblem(trim(l.rest.substr(bar + 1)));
                         },
                         [](ScenarioContext& ctx, const ScenarioLine& l) {
                             const auto bar = l.rest.find('|');
                             const auto title = trim(l.rest.substr(0, bar));
                             const auto text = textValue(trim(l.rest.substr(bar + 1)));
                             const auto& shown = ctx.engine.service<ShareSheet>().shown();
                             // Has to stop the command before the next expectation, whose
                             // condition and message both call back(). The message is built even
                             // when the shares match.
                             expect(!shown.empty(), "nothing was shared");
                             expect(shown.back().title == title && shown.back().text == text,
                                    "the last share was \"" + shown.back().title + "\" | \"" + shown.back().text + "\"");
                         }};
    c["expect-share-file"] = {"expect-share-file NAME", words(1, 1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                                  const auto& shown = ctx.engine.service<ShareSheet>().shown();
                                  expect(!shown.empty() && !shown.back().file.empty(), "no file was shared");
                                  const std::filesystem::path file = shown.back().file;
                                  // Only the last path component is compared, so a scenario need
                                  // not know the folder: "out/run.srr" matches "run.srr".
                                  expect(file.filename() == l.words[0], "the last file shared is " + file.string());
                                  std::error_code missing;
                                  // On an error file_size returns the largest value of its type,
                                  // which is above 0, so the error code is needed to catch a
                                  // missing file. The size test comes first because it sets that
                                  // code; it also rejects an empty file.
                                  expect(std::filesystem::file_size(file, missing) > 0 && !missing,
                                         file.string() + " is not there to send");
                              }};
    c["expect-log-count"] = {"expect-log-count N TEXT",
                             [](const ScenarioLine& l) -> std::optional<std::string> {
                                 if (auto r = needWords(l, 2, 1000)) return r;
                                 // Refusing negative counts here matters to the run function,
                                 // which casts the number to an unsigned size: -1 would turn into
                                 // a huge count.
                                 if (!asInt(l.words[0]) || *asInt(l.words[0]) < 0)
                                     return "expects a count of 0 or more, got \"" + l.words[0] + "\"";
                                 return std::nullopt;
                             },
                             [](ScenarioContext& ctx, const ScenarioLine& l) {
                                 // Everything after the count is the text to look for, spaces
                                 // included, so "expect-log-count 2 ad shown" looks for "ad
                                 // shown".
                                 const auto actual = ctx.capture.count(l.restAfter(1));
                                 expect(actual == static_cast<std::size_t>(*asInt(l.words[0])),
                                        std::to_string(actual) + " lines \"" + l.restAfter(1) + "\"");
                             }};
}

} // namespace sr
