// The dialog toolkit: everything a program needs to build text-mode dialogs.
#pragma once

#include "cua/argument_error.h"
#include "cua/check_box.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_box.h"
#include "cua/message_box.h"
#include "cua/mouse/mouse.h"
#include "cua/push_button.h"
#include "cua/radio_button.h"
#include "cua/scroll_bar.h"
#include "cua/settings.h"
#include "cua/toolkit_state.h"
