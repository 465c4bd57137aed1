// The UI kit in one include: windows, controls, paint manager, resources.
#pragma once

#include "kit/button.h"
#include "kit/container.h"
#include "kit/control.h"
#include "kit/edit.h"
#include "kit/label.h"
#include "kit/layout_builder.h"
#include "kit/paint_manager.h"
#include "kit/progress.h"
#include "kit/resource_manager.h"
#include "kit/ui_event.h"
#include "kit/ui_string.h"
#include "kit/web_browser.h"
#include "kit/window_impl_base.h"
#include "kit/window_wnd.h"
