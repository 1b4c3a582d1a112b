#pragma once

// What Form1's reactions need of the platform, on Qt Widgets: the controls
// with the members the reactions call, the push-button roles and the keys,
// the message box, pending events and the order in which reactions run, the
// window's place and size, its classic look, and the application they run in.
// Every quirk of Qt that the window depends on is handled in these files and
// nowhere else.
#include "window/application.h"
#include "window/classic_look.h"
#include "window/controls.h"
#include "window/keys.h"
#include "window/placement.h"
#include "window/reactions.h"
#include "window/screen_readers.h"
