#pragma once

// Registers text groups with the "Textgruppen" category and the standard
// text list XTEX with the project root.
void RegisterTextListKinds();

// Registers the undo snapshots of text groups and the standard texts.
void RegisterTextSnapshotKinds();
