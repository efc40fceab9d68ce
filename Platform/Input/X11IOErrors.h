#pragma once

// Lets a broken X connection be survived: Xlib's standard handler ends the whole process. After this,
// a display with an exit handler of its own (XSetIOErrorExitHandler) carries on; every other display
// still ends the process as before. Main thread, before the first X connection is opened.
void installSurvivableX11IOErrors();
