/*
 * Walks the loaded rows and appends each fault it meets to one shared list, so a run can report
 * many problems instead of stopping at the first. CheckTables turns load errors into problems,
 * then builds a CatIndex of cats by level and draw rows by cat id, which the cat, buy range and
 * draw checks share; the other checks read the registry directly. The index points into the
 * registry's rows, so those tables must not be replaced during a run. CheckTableDirectory first
 * fills a registry of its own from a folder, then takes the same path.
 */
#include "tables/TableChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "tables/AwardUtils.h"
#include "tables/GameTables.h"
#include "tables/GlobalParams.h"
#include "tables/TableRecords.h"

namespace Nimbra {
namespace {

using Problems = std::vector<TableProblem>;

// Row stays -1 because these checks know the row's Id; an empty id means the problem can't be tied
// to one row.
void Add(Problems& out, const char* table, std::optional<int> id, const char* field,
         std::string message) {
    out.push_back(TableProblem{table, id, -1, field, std::move(message)});
}

// Loading: every table must be there and read without a data error.
void CheckLoading(const TableRegistry& reg, Problems& out) {
    // The array position is passed on only when the Id is unknown, so a problem is located by one
    // or the other.
    for (const TableDataError& e : reg.DataErrors())
        out.push_back(TableProblem{e.Table, e.Id, e.Id ? -1 : e.Row, e.Field, e.Message});
    ForEachTableType([&]<class T>() {
        if (reg.IsLoaded<T>()) return;
        const std::string name = reg.TableNameOf<T>();
        // A table that failed to parse isn't loaded either, but its data error is already in the
        // list. Matching by table name keeps it from being reported twice.
        const bool reported = std::any_of(reg.DataErrors().begin(), reg.DataErrors().end(),
                                          [&](const TableDataError& e) { return e.Table == name; });
        if (!reported) out.push_back(TableProblem{name, std::nullopt, -1, "", "table not found"});
    });
}

// Lookups built once in CheckTables. The pointers refer to rows owned by the registry's dicts and
// are valid only while it keeps them.
struct CatIndex {
    std::map<int, std::vector<const CatTableDataItem*>> byLevel;  // in table order
    std::map<int, const CatTableDataItem*> lastOfLevel;           // the row giving the buy range
    std::map<int, const TransTableDataItem*> transByIndex;        // later rows win
};

// Looks the cat up by the Index field of TableTrans, not by that row's Id. A cat without a row
// weighs 1, so a weight of 0 takes an explicit row. A negative weight is returned as it stands.
int DrawWeight(const CatIndex& index, int catId) {
    auto it = index.transByIndex.find(catId);
    return it == index.transByIndex.end() ? 1 : it->second->Weight;
}

// A table that isn't loaded yields an empty dict, so references into another table are checked
// only when that table is loaded; otherwise one missing table would produce a problem for each row
// that refers to it.
void CheckCats(const TableRegistry& reg, const CatIndex& index, Problems& out) {
    auto cats = reg.GetTableDict<CatTableDataItem>();
    auto awards = reg.GetTableDict<AwardTableDataItem>();
    const CatTableDataItem* wild = nullptr;
    for (const CatTableDataItem& c : *cats) {
        if (c.CatType < 1 || c.CatType > 3)
            Add(out, "TableCat", c.Id, "CatType",
                fmt::format("{} is not 1 (normal), 2 (special) or 3 (wild)", c.CatType));
        if (c.Is(CatType::Wild)) {
            if (wild)
                Add(out, "TableCat", c.Id, "CatType",
                    fmt::format("a second wild cat (the first is Id={}); only the last counts",
                                wild->Id));
            wild = &c;
            if (c.GoldPerSecend != 0)
                Add(out, "TableCat", c.Id, "GoldPerSecend",
                    "a wild cat produces nothing, yet it would count in the offline award; set 0");
        }
        // MergeId holds a level, matched against the cats' Lv, not a cat Id; 0 means the cat
        // merges into nothing.
        if (c.MergeId != 0 && !index.byLevel.count(c.MergeId))
            Add(out, "TableCat", c.Id, "MergeId",
                fmt::format("names level {}, which has no cats", c.MergeId));
        if (c.Is(CatType::Special) && c.MergeId != 0)
            Add(out, "TableCat", c.Id, "MergeId", "special cats never merge; set 0");
        // A missing row and a zero weight are different faults: without a row the cat falls back
        // to weight 1, while 0 excludes it from the draw. The second is reported on the TableTrans
        // row, where the value has to be changed.
        if (c.Is(CatType::Special) && reg.IsLoaded<TransTableDataItem>()) {
            auto t = index.transByIndex.find(c.Id);
            if (t == index.transByIndex.end())
                Add(out, "TableCat", c.Id, "Id",
                    fmt::format("special cat without a TableTrans row (Index={}); it is drawn "
                                "as often as a normal cat",
                                c.Id));
            else if (t->second->Weight == 0)
                Add(out, "TableTrans", t->second->Id, "Weight",
                    fmt::format("0 for special cat {}: it can never be obtained", c.Id));
        }
        if (c.UpgradeRewardId != 0 && reg.IsLoaded<AwardTableDataItem>() &&
            !awards->Contains(c.UpgradeRewardId))
            Add(out, "TableCat", c.Id, "UpgradeRewardId",
                fmt::format("no TableAward row with Id={}", c.UpgradeRewardId));
        if (c.Alias.empty()) Add(out, "TableCat", c.Id, "Alias", "empty: the cat has no art");
        if (c.Name.empty()) Add(out, "TableCat", c.Id, "Name", "empty");
        if (c.GoldPerSecend < 0) Add(out, "TableCat", c.Id, "GoldPerSecend", "negative");
        if (c.SellPrice < 0) Add(out, "TableCat", c.Id, "SellPrice", "negative");
    }
}

// Works in two passes: first each level's range is checked and the normal cats it offers are
// collected, then their prices are checked. Collecting into a set means a cat offered by several
// levels has its price checked once.
void CheckBuyRanges(const TableRegistry& reg, const CatIndex& index, Problems& out) {
    auto cats = reg.GetTableDict<CatTableDataItem>();
    std::set<int> offered;
    for (const auto& [level, last] : index.lastOfLevel) {
        const int lo = last->BuyLevelMin, hi = last->BuyLevelMax;
        // Despite their names the bounds are cat ids, and both must be above 0. If both fail,
        // BuyLevelMin is the one named. The continue also skips the comparison with the level's
        // other rows below.
        if (lo <= 0 || hi <= 0) {
            Add(out, "TableCat", last->Id, lo <= 0 ? "BuyLevelMin" : "BuyLevelMax",
                fmt::format("empty buy range ({}, {}) for level {}", lo, hi, level));
            continue;
        }
        if (lo > hi) {
            Add(out, "TableCat", last->Id, "BuyLevelMin",
                fmt::format("buy range of level {} is inverted: {} > {}", level, lo, hi));
            continue;
        }
        // A range wider than the table would list every id it lacks: say so once.
        const long long span = static_cast<long long>(hi) - lo + 1;
        // Ids are unique in the dict, so its size is the number of ids that exist. With 30 cats, a
        // range of 1 to 40 spans 40 ids and at least ten of them have no row.
        if (span > static_cast<long long>(cats->size())) {
            Add(out, "TableCat", last->Id, "BuyLevelMax",
                fmt::format("buy range of level {} spans {} ids, more than the table has cats",
                            level, span));
            continue;
        }
        // Only ids that have a row and belong to a normal cat reach the price checks.
        for (int id = lo; id <= hi; ++id) {
            const CatTableDataItem* c = cats->Find(id);
            if (!c)
                Add(out, "TableCat", last->Id, "BuyLevelMax",
                    fmt::format("buy range of level {} names cat id {}, which has no row", level,
                                id));
            else if (!c->Is(CatType::Normal))
                Add(out, "TableCat", last->Id, "BuyLevelMax",
                    fmt::format("buy range of level {} offers cat id {}, which is not a normal cat",
                                level, id));
            else
                offered.insert(id);
        }
        // Only the last row's range is used, so a differing range on an earlier row of the level
        // has no effect. The at() lookup finds its key because both maps are filled from the same
        // rows.
        for (const CatTableDataItem* c : index.byLevel.at(level)) {
            if (c != last && (c->BuyLevelMin != lo || c->BuyLevelMax != hi))
                Add(out, "TableCat", c->Id, "BuyLevelMin",
                    fmt::format("buy range ({}, {}) differs from ({}, {}) of Id={}, the last row "
                                "of level {}, which is the one used",
                                c->BuyLevelMin, c->BuyLevelMax, lo, hi, last->Id, level));
        }
    }
    for (int id : offered) {
        // Find can't return null here, since an id was added to the set only after its row was
        // found.
        const CatTableDataItem* c = cats->Find(id);
        if (c->BuyFisrtPrice <= 0)
            Add(out, "TableCat", id, "BuyFisrtPrice",
                "a cat offered for sale needs a price above 0");
        // A value of exactly 1 is accepted; 0.9 is reported.
        if (c->BuyGrowExp < 1)
            Add(out, "TableCat", id, "BuyGrowExp",
                fmt::format("{} makes the price fall with each purchase", c->BuyGrowExp));
    }
}

// Checks the draw rows one by one, then the levels that merges lead to, where the weights matter
// as a group.
void CheckTrans(const TableRegistry& reg, const CatIndex& index, Problems& out) {
    auto cats = reg.GetTableDict<CatTableDataItem>();
    std::map<int, int> seen;  // Index -> Id of the first row
    for (const TransTableDataItem& t : *reg.GetTableDict<TransTableDataItem>()) {
        if (reg.IsLoaded<CatTableDataItem>() && !cats->Contains(t.Index))
            Add(out, "TableTrans", t.Id, "Index",
                fmt::format("names cat id {}, which has no row", t.Index));
        if (t.Weight < 0) Add(out, "TableTrans", t.Id, "Weight", "negative");
        // emplace keeps the first row, while the index built in CheckTables keeps the last. If
        // rows 1, 4 and 7 share an Index, rows 4 and 7 are both reported as repeating row 1, and
        // row 7 supplies the weight.
        auto [it, added] = seen.emplace(t.Index, t.Id);
        if (!added)
            Add(out, "TableTrans", t.Id, "Index",
                fmt::format("repeats Index {} of row Id={}; only the later row counts", t.Index,
                            it->second));
    }
    std::set<int> targets;
    // Special cats are left out because they never merge; a MergeId on one is reported in
    // CheckCats and must not make its level a target here.
    for (const CatTableDataItem& c : *cats)
        if (c.MergeId != 0 && !c.Is(CatType::Special)) targets.insert(c.MergeId);
    for (int level : targets) {
        auto group = index.byLevel.find(level);
        // A target level without cats is already reported by CheckCats through the MergeId that
        // names it.
        if (group == index.byLevel.end()) continue;
        int sum = 0;
        std::optional<int> firstTrans;
        for (const CatTableDataItem* c : group->second) {
            // Clamping stops a negative weight from cancelling a positive one: 3 and -3 add up to
            // 3, not 0.
            sum += std::max(0, DrawWeight(index, c->Id));
            auto t = index.transByIndex.find(c->Id);
            if (t != index.transByIndex.end() && !firstTrans) firstTrans = t->second->Id;
        }
        // Cats without a row add 1, so the sum is 0 only if each cat of the level has a row
        // weighing 0 or less. firstTrans is therefore set whenever this is reported.
        if (sum == 0)
            Add(out, "TableTrans", firstTrans, "Weight",
                fmt::format("every cat of level {} weighs 0: merges into it are refused", level));
    }
}

void CheckCattery(const TableRegistry& reg, Problems& out) {
    auto rows = reg.GetTableDict<CatteryTableDataItem>();
    // A table that isn't loaded is already reported by CheckLoading; only one that loaded without
    // rows gets the "no levels" problem.
    if (!reg.IsLoaded<CatteryTableDataItem>()) return;
    if (rows->empty()) Add(out, "TableCattery", std::nullopt, "Id", "no levels");
    std::vector<const CatteryTableDataItem*> sorted;
    for (const CatteryTableDataItem& r : *rows) sorted.push_back(&r);
    // Sorting pointers gives level order whatever the table order, and leaves the shared rows
    // untouched.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const CatteryTableDataItem& r = *sorted[i];
        const int expected = static_cast<int>(i) + 1;
        if (r.Id != expected) {
            Add(out, "TableCattery", r.Id, "Id",
                fmt::format("levels must run 1, 2, 3, … without gaps; expected {}", expected));
            // After one gap the later rows would mostly be off as well. Ids 1, 2, 4, 5 give a
            // single problem, at 4 where 3 was expected, and the rows from there on get no further
            // checks.
            break;
        }
        if (r.Level != r.Id)
            Add(out, "TableCattery", r.Id, "Level",
                fmt::format("shows {} but the row is level {}", r.Level, r.Id));
        // Each Condition must be strictly greater than the one before: 100 followed by 100 is
        // reported just as 100 followed by 80 is.
        if (i > 0 && !(r.Condition > sorted[i - 1]->Condition))
            Add(out, "TableCattery", r.Id, "Condition",
                fmt::format("{} does not rise above level {} ({})", r.Condition, sorted[i - 1]->Id,
                            sorted[i - 1]->Condition));
        if (r.Condition < 0) Add(out, "TableCattery", r.Id, "Condition", "negative");
    }
}

// Checks each step's own fields, then follows the NextId chain from every step, so loops that
// can't be reached from step 1 are found too.
void CheckGuide(const TableRegistry& reg, Problems& out) {
    if (!reg.IsLoaded<GuideTableDataItem>()) return;
    auto steps = reg.GetTableDict<GuideTableDataItem>();
    if (!steps->Contains(1))
        Add(out, "TableGuide", std::nullopt, "Id", "no step 1, where the guide starts");
    std::set<int> inReportedLoop;
    for (const GuideTableDataItem& s : *steps) {
        if (s.NextId != 0 && !steps->Contains(s.NextId))
            Add(out, "TableGuide", s.Id, "NextId",
                fmt::format("names step {}, which has no row", s.NextId));
        if ((s.TargetType == 1 || s.TargetType == 2) && s.Target1.empty())
            Add(out, "TableGuide", s.Id, "Target1", "empty for a step with a target");
        if (s.TargetType == 2 && s.Target2.empty())
            Add(out, "TableGuide", s.Id, "Target2", "empty for a cat step");
        // Follow the chain from this step; a step met twice is a loop.
        std::vector<int> path;
        // Remembers the steps met on this walk. As no step is passed twice, the walk ends after at
        // most one visit to each row.
        std::set<int> visited;
        for (const GuideTableDataItem* at = &s; at; at = steps->Find(at->NextId)) {
            if (!visited.insert(at->Id).second) {
                // The path may have a lead-in before the loop. For 1 → 2 → 3 → 2 the path is 1, 2,
                // 3 and the repeated step is 2, so the loop is 2, 3 and the problem is placed on
                // step 2, its lowest Id.
                auto start = std::find(path.begin(), path.end(), at->Id);
                std::vector<int> loop(start, path.end());
                // A step has one NextId and so lies in at most one loop. Walks that start
                // elsewhere but run into a loop already reported add nothing.
                if (!inReportedLoop.count(at->Id)) {
                    std::string chain;
                    for (int id : loop) chain += fmt::format("{} → ", id);
                    Add(out, "TableGuide", *std::min_element(loop.begin(), loop.end()), "NextId",
                        fmt::format("the guide loops: {}{}", chain, at->Id));
                    inReportedLoop.insert(loop.begin(), loop.end());
                }
                break;
            }
            path.push_back(at->Id);
            // 0 ends the guide and must not be looked up as an Id. A NextId that names no row
            // makes Find return null, which also ends the walk.
            if (at->NextId == 0) break;
        }
    }
}

void CheckGlobals(const TableRegistry& reg, Problems& out) {
    if (!reg.IsLoaded<GlobalTableDataItem>()) return;
    auto rows = reg.GetTableDict<GlobalTableDataItem>();
    // Builds the parameters from the rows so that its errors can be passed on as problems, and its
    // values checked once it succeeds.
    GlobalParamsBuild build = BuildGlobalParams(*rows);
    for (const GlobalParamError& e : build.Errors) {
        const bool missing = e.Id == 0;
        // The field is chosen by searching the message for "repeats", so rewording that message in
        // the build step would move the problem from Key to Value.
        const char* field =
            missing || e.Message.find("repeats") != std::string::npos ? "Key" : "Value";
        Add(out, "TableGlobal", missing ? std::nullopt : std::optional<int>(e.Id), field,
            e.Message);
    }
    const auto& keys = GlobalParamKeys();
    for (const GlobalTableDataItem& r : *rows) {
        if (std::find(keys.begin(), keys.end(), r.Key) == keys.end()) continue;
        // Also true for a value made only of spaces, tabs or line breaks. Rows whose key isn't a
        // known parameter are skipped above.
        if (r.Value.find_first_not_of(" \t\r\n") == std::string::npos)
            Add(out, "TableGlobal", r.Id, "Value",
                fmt::format("empty value of key \"{}\" reads as 0", r.Key));
    }
    // The checks below compare built values, so they are left out when the build had errors.
    if (!build.Ok()) return;
    const GlobalParams& p = build.Params;
    // Finds the Id of the first row with this key, so that a bad value can be traced to its row.
    auto byKey = [&](const char* key) -> std::optional<int> {
        for (const GlobalTableDataItem& r : *rows)
            if (r.Key == key) return r.Id;
        return std::nullopt;
    };
    if (p.Cattery_Slot_Num <= 0)
        Add(out, "TableGlobal", byKey("cattery_slot_num"), "Value", "no cat slots");
    if (p.Cat_Output_Interval_Sec <= 0)
        Add(out, "TableGlobal", byKey("cat_output_interval_sec"), "Value",
            "cats need a production interval above 0 seconds");
    // Equal limits are accepted; a minimum of 600 with a maximum of 300 is reported.
    if (p.Offline_Time_Min_Sec > p.Offline_Time_Max_Sec)
        Add(out, "TableGlobal", byKey("offline_time_min_sec"), "Value",
            "above offline_time_max_sec: no offline award is ever given");
}

void CheckAwards(const TableRegistry& reg, Problems& out) {
    if (!reg.IsLoaded<AwardTableDataItem>()) return;
    auto rows = reg.GetTableDict<AwardTableDataItem>();
    std::map<std::string, int> seen;
    for (const AwardTableDataItem& a : *rows) {
        if (a.AwardMin > a.AwardMax)
            Add(out, "TableAward", a.Id, "AwardMin",
                fmt::format("{} is above AwardMax {}", a.AwardMin, a.AwardMax));
        // seen serves twice: it finds repeated keys here and tells below which named keys have no
        // row at all.
        auto [it, added] = seen.emplace(a.Key, a.Id);
        if (!added)
            Add(out, "TableAward", a.Id, "Key",
                fmt::format("repeats the key \"{}\" of row Id={}; the later row is the one found",
                            a.Key, it->second));
    }
    for (const std::string& key : AwardUtils::NamedKeys())
        if (!seen.count(key))
            Add(out, "TableAward", std::nullopt, "Key", fmt::format("no row with key \"{}\"", key));
}

void CheckHelp(const TableRegistry& reg, Problems& out) {
    if (!reg.IsLoaded<HelpTableDataItem>()) return;
    auto rows = reg.GetTableDict<HelpTableDataItem>();
    // The ids are fixed here, so they have to change together with the panels that are opened.
    for (int id = 1; id <= 4; ++id)
        if (!rows->Contains(id))
            Add(out, "TableHelp", std::nullopt, "Id",
                fmt::format("no row with Id={}, which the help panel opens", id));
}

}  // namespace

std::string TableProblem::ToString() const {
    std::string s = Table;
    // The Id takes precedence over the position. Row 0 is a real position, hence the test for 0 or
    // more: "TableCat row=0 Lv: ...".
    if (Id)
        s += fmt::format(" Id={}", *Id);
    else if (Row >= 0)
        s += fmt::format(" row={}", Row);
    if (!Field.empty()) s += " " + Field;
    return s + ": " + Message;
}

// The order of the calls is the order of the problems in the result. Load errors come first, and
// the index must be complete before the three checks that take it.
std::vector<TableProblem> CheckTables(const TableRegistry& reg) {
    Problems out;
    CheckLoading(reg, out);
    CatIndex index;
    // The shared pointer returned here is temporary; the row addresses stay valid because the
    // registry holds the dict itself.
    for (const CatTableDataItem& c : *reg.GetTableDict<CatTableDataItem>()) {
        index.byLevel[c.Lv].push_back(&c);
        // Overwriting on each row leaves the last one of the level. The draw rows below follow the
        // same rule for a repeated Index.
        index.lastOfLevel[c.Lv] = &c;
    }
    for (const TransTableDataItem& t : *reg.GetTableDict<TransTableDataItem>())
        index.transByIndex[t.Index] = &t;
    CheckCats(reg, index, out);
    CheckBuyRanges(reg, index, out);
    CheckTrans(reg, index, out);
    CheckCattery(reg, out);
    CheckGuide(reg, out);
    CheckGlobals(reg, out);
    CheckAwards(reg, out);
    CheckHelp(reg, out);
    return out;
}

std::vector<TableProblem> CheckTableDirectory(const std::string& dir) {
    TableRegistry reg;
    RegisterGameTables(reg);
    // Every table is read from `dir` itself, whatever the folder is called.
    TextSource files = DirectoryTextSource(dir);
    // The registry asks for a folder and a table name; only the last part is kept, so
    // "Config/TableCat" becomes "TableCat". The lambda holds its own copy of the source.
    reg.SetTextSource([files](const std::string& path) {
        return files(std::filesystem::path(path).filename().string());
    });
    // Loading must come first: its errors stay in the registry, where CheckTables picks them up.
    LoadGameTablesSync(reg);
    return CheckTables(reg);
}

}  // namespace Nimbra
