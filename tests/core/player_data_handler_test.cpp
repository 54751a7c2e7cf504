// Reconciling the saved vehicle list with the vehicles authored in player selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/load_once.h"
#include "core/player_data_handler.h"
#include "core/save_data.h"
#include "core/save_data_json.h"
#include "core_test_support.h"

namespace sitecrew::testing {
namespace {

// The shape of player selection's vehicle entries.
struct Vehicle {
    std::string Name;
    bool Locked = true;
    // Compares name and lock together, so EXPECT_EQ on whole lists also checks their order and
    // length.
    bool operator==(const Vehicle&) const = default;
};

// Gives a nested braced list its element type. The call's parentheses also keep the list's commas
// inside one macro argument, which bare braces would not do.
std::vector<PlayerStats> stats(std::initializer_list<PlayerStats> l) {
    return l;
}

// The rows run the same steps on different lists. Locks are copied back by position and only where
// the names agree. In the last row the saved list grows to Roller, Dump against the authored Dump,
// Roller, so neither position matches and Roller stays locked although its saved entry is
// unlocked.
TEST(PlayerDataHandler, ReconcilesTheSavedListAndCopiesLocksWhereNamesLineUp) {
    struct Case {
        const char* what;
        std::vector<PlayerStats> saved;
        std::vector<Vehicle> authored;
        std::vector<PlayerStats> savedAfter;
        std::vector<Vehicle> authoredAfter;
    };
    const std::vector<Case> cases = {
        {"nothing saved: the authored list taken whole",
         {},
         {{"Dump", false}, {"Roller", true}},
         stats({{"Dump", false}, {"Roller", true}}),
         {{"Dump", false}, {"Roller", true}}},
        {"5 authored, 3 saved: the 2 new ones appended with their authored lock",
         stats({{"Dump", false}, {"Roller", false}, {"Crane", true}}),
         {{"Dump", false}, {"Roller", true}, {"Crane", true}, {"Fork", true}, {"Mixer", false}},
         stats({{"Dump", false},
                {"Roller", false},
                {"Crane", true},
                {"Fork", true},
                {"Mixer", false}}),
         {{"Dump", false}, {"Roller", false}, {"Crane", true}, {"Fork", true}, {"Mixer", false}}},
        {"fewer authored: the ones no longer authored removed, every copy",
         stats({{"Dump", false}, {"Old", false}, {"Roller", false}, {"Old", true}}),
         {{"Dump", true}, {"Roller", true}},
         stats({{"Dump", false}, {"Roller", false}}),
         {{"Dump", false}, {"Roller", false}}},
        {"equal counts: saved list unchanged, only matching names copied",
         stats({{"Dump", false}, {"Crane", false}}),
         {{"Dump", true}, {"Roller", true}},
         stats({{"Dump", false}, {"Crane", false}}),
         {{"Dump", false}, {"Roller", true}}},
        {"names out of line keep their authored state",
         stats({{"Roller", false}}),
         {{"Dump", true}, {"Roller", true}},
         stats({{"Roller", false}, {"Dump", true}}),
         {{"Dump", true}, {"Roller", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoreRun run;
        RunLoadOnce();
        // The load creates the record, so the row's list can be set only after it.
        SaveData::Instance->Players = c.saved;
        std::vector<Vehicle> authored = c.authored;
        std::vector<Vehicle>& returned = PlayerDataHandler::CheckSaveDataPlayers(authored);
        // Comparing addresses shows that the caller's own list was changed and handed back, not a
        // copy.
        EXPECT_EQ(&returned, &authored);
        EXPECT_EQ(SaveData::Instance->Players, c.savedAfter);
        EXPECT_EQ(authored, c.authoredAfter);
        // Saved: the file holds the reconciled list.
        const auto file = nlohmann::json::parse(readFile(savePath(run)));
        // Dumping and parsing again gives both sides the same json type, so plain equality works.
        EXPECT_EQ(file["Players"],
                  nlohmann::json::parse(toJson(*SaveData::Instance)["Players"].dump()));
    }
}

// The result is what the second list has and the first lacks, judged by name.
TEST(PlayerDataHandler, GiveUniqueKeepsBigsOrderAndIgnoresLocks) {
    const auto big = stats({{"A", true}, {"B", false}, {"C", true}});
    // The names match in another order and with the locks flipped, so nothing counts as missing.
    EXPECT_TRUE(PlayerDataHandler::giveUnique(stats({{"C", false}, {"A", false}, {"B", true}}), big)
                    .empty());
    EXPECT_EQ(PlayerDataHandler::giveUnique(stats({{"B", true}}), big),
              stats({{"A", true}, {"C", true}}));
    EXPECT_EQ(PlayerDataHandler::giveUnique({}, big), big);
}

}  // namespace
}  // namespace sitecrew::testing
