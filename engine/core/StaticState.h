#pragma once
// StaticState: the reset hooks of static game state. A fresh Engine resets every registered
// static, so each test and each restart of the app starts from the same state.
//
//   static StaticState::Registration resetWallet{[] { CashSystem::cashamount = 0; }};

#include <vector>

class StaticState {
public:
    using ResetFunction = void (*)();

    struct Registration {
        explicit Registration(ResetFunction reset) { Functions().push_back(reset); }
    };

    static void ResetAll() {
        for (ResetFunction reset : Functions()) {
            reset();
        }
    }

private:
    static std::vector<ResetFunction>& Functions() {
        static std::vector<ResetFunction> functions;
        return functions;
    }
};
