#pragma once
// CashSystem: the cash wallet over the stored key "CashAmount". Every read goes to the store, so
// a balance written by any path is seen at once; every change is stored at once (inside a store
// batch, such as a car purchase, it commits with the batch), written to the log as one "Cash" line
// ("paid 10, balance 1010", "spent 2000, balance 8010"), and then told to the UpdateAmount
// subscribers, in the order they subscribed.

#include "engine/core/Signal.h"

class TypeRegistry;

namespace Varek::Utils {

class CashSystem {
public:
    static void Reflect(TypeRegistry& registry);

    /// The balance as last read from or written to the store.
    static inline int cashamount = 0;
    /// Called with the new balance after every AddCash and DuductCash.
    static inline Signal<int> UpdateAmount;

    /// Reads the balance from the store (1000 on a first launch).
    static int CashAmount();
    /// Adds to the balance (32-bit, wrapping, no bounds), stores it and notifies. Zero and
    /// negative amounts are taken as they come.
    static void AddCash(int amountToAdd);
    /// Subtracts without comparing with the balance: a caller that must not overdraw tests
    /// CashAmount first.
    static void DuductCash(int amountToDeduct);
};

} // namespace Varek::Utils
