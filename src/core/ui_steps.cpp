#include "core/ui_steps.h"

#include <deque>
#include <utility>

#include "core/main_win.h"
#include "platform/clock.h"

namespace {

struct Step {
    DWORD pause = 0;  // before this step, from the moment the step ahead of it ran
    std::function<void()> run;
    std::string key;
};

std::deque<Step> s_steps;
// While a step runs, what it queues goes in right behind it, ahead of the steps queued before it.
bool s_running = false;
size_t s_insert = 0;

bool HaveWindow() { return g_mainwin != nullptr && g_mainwin->GetSafeHwnd() != nullptr; }

size_t InsertAt() { return s_running ? s_insert : s_steps.size(); }

void Arm() {
    if (!s_running && !s_steps.empty() && HaveWindow())
        g_mainwin->SetTimer(TIMER_UI_STEPS, s_steps.front().pause > 0 ? s_steps.front().pause : 1);
}

void Insert(Step step) {
    const size_t at = InsertAt();
    s_steps.insert(s_steps.begin() + static_cast<long>(at), std::move(step));
    if (s_running) ++s_insert;
    if (at == 0) Arm();
}

}  // namespace

void UiPause(DWORD ms) {
    if (!HaveWindow()) {
        Sleep(ms);
        return;
    }
    if (ms == 0) return;
    Insert(Step{ms, nullptr, {}});
}

void UiThen(std::function<void()> step, const std::string& key) {
    if (!step) return;
    if (!HaveWindow() || !UiStepsHolding()) {
        step();
        return;
    }
    const size_t at = InsertAt();
    if (!key.empty() && at > 0 && s_steps[at - 1].key == key) return;
    Insert(Step{0, std::move(step), key});
}

bool UiStepsHolding() { return InsertAt() > 0; }

void RunUiSteps() {
    if (HaveWindow()) g_mainwin->KillTimer(TIMER_UI_STEPS);
    if (s_running) return;  // a tick from a modal loop inside a step: the step's own return goes on
    bool first = true;
    while (!s_steps.empty() && (first || s_steps.front().pause == 0)) {
        first = false;
        Step step = std::move(s_steps.front());
        s_steps.pop_front();
        if (!step.run) continue;
        s_running = true;
        s_insert = 0;
        step.run();
        s_running = false;
    }
    Arm();
}
