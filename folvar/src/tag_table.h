#pragma once

#include <QString>
#include <span>

#include "tag_insert.h"

// What an entry of the tag vocabulary does when chosen.
enum class TagKind {
    Fixed,      // inserts before / close
    Prompted,   // asks, then inserts before + answer + after / close, an empty answer included
    Refusing,   // asks; an empty answer is refused with the "wasn't able" message
    Anchor,     // asks; an empty answer gives "No Data or Cancel Button Pressed!"
    Separator,  // a line in its menu
};

// One entry of the Tags menu or one tag button of the tool strips.
struct TagEntry {
    const char* name;     // object name of the action or button
    const char* menu;     // object name of the submenu holding it; nullptr for a button
    const char* caption;  // menu caption (buttons keep the caption the window gives them)
    TagKind kind;
    const char* before;  // opening text, or the part of it before the answer
    const char* after;   // the part of the opening text after the answer
    const char* close;
    const char* prompt;
    const char* title;   // of the prompt; empty gives the program's title
    const char* reason;  // third reason line of a refusal
};

// One submenu of the Tags menu, created in its parent in table order.
struct TagMenu {
    const char* name;
    const char* parent;  // "mnuTags" for the top level
    const char* caption;
};

std::span<const TagEntry> tagEntries();
std::span<const TagMenu> tagMenus();
// The entry named name, or nullptr.
const TagEntry* findTagEntry(const QString& name);

// The message a refusing entry shows on an empty answer: lines separated by CR alone.
QString refusalMessage(const QString& thirdReason);

// Runs one entry: asks what it asks, reports a refusal, or hands its texts to insert.
void runTagEntry(const TagEntry& entry, const TagInserter& insert);
