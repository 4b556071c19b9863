// Recorded dialog events: the answers a test queues for the modal dialogs
// of its next command (keys, typed texts, the OK command, pauses), and the
// queue they wait in until the dialogs go idle.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// The event types; their numbers are those of the test scripts.
enum DlgEventType : int32_t {
    TYPE_ESCAPE = 0,
    TYPE_CHARS = 1,
    TYPE_CHARS_AND_RETURN = 2,
    TYPE_RETURN = 3,
    TYPE_OK = 4,
    TYPE_UP = 5,
    TYPE_DOWN = 6,
    TYPE_LEFT = 7,
    TYPE_RIGHT = 8,
    TYPE_HOME = 9,
    TYPE_END = 10,
    TYPE_PAGE_UP = 11,
    TYPE_PAGE_DOWN = 12,
    TYPE_TAB = 13,
    TYPE_BACKSPACE = 14,
    TYPE_CTRL_TAB = 15,
    TYPE_SHIFT_TAB = 16,
    TYPE_SPACE = 17,
    TYPE_NUM_PLUS = 18,
    TYPE_NUM_MINUS = 19,
    TYPE_ALT_CHAR = 20,
    TYPE_CTRL_KEY = 21,
    TYPE_PAUSE = 22,
};

// One recorded event, held by value.
class CDlgEvent {
public:
    // The form of the two text types; another type is reported and the
    // event is built all the same.
    CDlgEvent(int32_t typ, std::string_view text);
    // The form of every other type (key code, character or milliseconds);
    // the text types are reported and built all the same.
    explicit CDlgEvent(int32_t typ, int32_t value = 0);

    int32_t Typ = 0;
    int32_t Value = 0;
    std::string Text;
};

// The queue: tests append at the end, the typist takes from the front.
class CDlgEventList {
public:
    void Add(const CDlgEvent& event) { mEvents.push_back(event); }
    bool IsEmpty() const { return mEvents.empty(); }
    size_t Count() const { return mEvents.size(); }
    const CDlgEvent& First() const { return mEvents.front(); }
    // Removes the first event and gives it.
    CDlgEvent TakeFirst();
    void Clear() { mEvents.clear(); }

private:
    std::deque<CDlgEvent> mEvents;
};
