#pragma once

// Registers pictures with the "Bilder" category, and the search of the
// pictures for the text groups they name.
void RegisterPictureListKinds();

// Registers the undo snapshot of pictures.
void RegisterPictureSnapshotKinds();
