// The exit save writes each stored key through its row: every step of the three stages names exactly one
// row, and every row that is saved is written by exactly one step (or by the few lines of code listed
// apart). A key spelled differently in the save than in its row, or written twice, fails here rather than
// drifting in the operator's file.
#include "frame/settings/settings_save_steps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings_keys.h"

namespace {
using Id = std::pair<std::string, std::string>;

std::map<Id, std::vector<SettingKey>> RowsById() {
    std::map<Id, std::vector<SettingKey>> rows;
    for (const KeyTable* table : SavedKeyTables()) {
        for (const SettingKey& row : *table) rows[{row.section, row.key}].push_back(row);
    }
    return rows;
}

std::string Name(const Id& id) { return "[" + id.first + "] " + id.second; }

TEST(SaveSteps, EveryStepNamesExactlyOneRow) {
    const auto rows = RowsById();
    for (int stage = 1; stage <= 3; ++stage) {
        for (const SaveStep& step : SaveSteps(stage)) {
            if (!step.key) {
                EXPECT_NE(step.code, nullptr) << "stage " << stage << ": a step with neither row nor code";
                continue;
            }
            const Id id{step.section, step.key};
            const auto found = rows.find(id);
            ASSERT_NE(found, rows.end()) << "stage " << stage << ": no row for " << Name(id);
            EXPECT_EQ(found->second.size(), 1u) << "stage " << stage << ": several rows for " << Name(id);
            EXPECT_TRUE(found->second.front().save) << Name(id) << " is read only, yet a step writes it";
        }
    }
}

TEST(SaveSteps, EverySavedRowIsWrittenOnce) {
    std::map<Id, int> writers;
    for (int stage = 1; stage <= 3; ++stage) {
        for (const SaveStep& step : SaveSteps(stage))
            if (step.key) ++writers[{step.section, step.key}];
    }
    const auto rows = RowsById();
    for (const auto& [section, key] : RowsSavedByCode()) {
        const Id id{section, key};
        EXPECT_EQ(rows.count(id), 1u) << Name(id) << " is listed as saved by code but has no row";
        ++writers[id];
    }
    for (const auto& [id, same] : rows) {
        if (!same.front().save) {
            EXPECT_EQ(writers[id], 0) << Name(id) << " is read only";
            continue;
        }
        EXPECT_EQ(writers[id], 1) << Name(id) << " is written " << writers[id] << " times";
    }
}
}  // namespace
