// The forms runtime: windows with designed layouts, their controls, the
// program and screen objects, the message box and event pumping.
#pragma once

#include "platform/forms/app.h"
#include "platform/forms/colors.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control.h"
#include "platform/forms/embedded_picture.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/host_window.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/render_object.h"
#include "platform/forms/screen.h"
#include "platform/forms/text_box.h"
#include "platform/forms/vscroll_bar.h"
