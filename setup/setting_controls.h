// The settings screen's controls and the settings field each one shows: the
// one place that knows how a control reads and writes the port's settings.
#pragma once

#include <string>
#include <vector>

#include "platform/host/settings.h"

namespace setup {

enum class ControlKind {
    kChoice,  // a radio group: one of `values`
    kSwitch,  // a check box: 0 or 1
};

struct SettingControl {
    ControlKind kind;
    const char* title;      // the group's title or the box's label
    const char* help_code;  // its topic in the settings help file
    int x, y;               // the group's upper left corner, or the box's place
    // A choice's values and the item text of each; a value the settings hold
    // that is not among them is offered as one more item.
    std::vector<int> values;
    std::vector<std::string> items;
    const char* unit;  // after the number of such an extra item
    int (*get)(const platform::Settings&);
    void (*set)(platform::Settings&, int);
};

// The controls in the order of the dialog's fields.
const std::vector<SettingControl>& SettingControls();

}  // namespace setup
