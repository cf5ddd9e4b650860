#pragma once

// Puts the toolkit's own accessible interfaces for drop-down lists, the
// read-only text field, picture controls and the windows' announcements
// before Qt's. Call once the application object exists; factories installed
// later are asked first.
void InstallAccessibleControls();
