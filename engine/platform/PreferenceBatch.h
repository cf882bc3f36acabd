#pragma once
// PreferenceBatch: one batch of the preference store for the lifetime of a scope. The writes made
// while it lives are committed together when it ends: after a kill the store holds all of them
// or none. Batches nest; an inner one joins the outer.

#include "engine/platform/PreferenceStore.h"

class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
    ~PreferenceBatch() { store_.CommitBatch(); }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

private:
    PreferenceStore& store_;
};
