#pragma once

// Registers step-sequence groups with the "Schrittketten-Gruppen" category.
void RegisterStepSequenceListKinds();

// Registers the undo snapshot of step-sequence groups.
void RegisterStepSequenceSnapshotKinds();
