#pragma once

// A picture's undo snapshot with the module's screen: a picture configured
// online gets the whole picture again after a restore, so that the module
// shows what the window shows. Idempotent.
void RegisterOnlinePictureSnapshotKind();
