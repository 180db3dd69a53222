// levelgen: the level catalogues assets/tavrel/0.txt .. 4.txt, graded by a measure of how hard people find them.
//
//   levelgen [build]   reads the explored pool and writes the catalogue chosen from it, then checks it
//   levelgen explore   explores from nothing and writes the pool (much longer than a build)
//   levelgen check     checks a catalogue against every rule
//   levelgen rank      prints how the measure ranks a catalogue's levels
//   levelgen daily     chooses the daily puzzle's boards and the more boards after each pack, checks and writes them
//   levelgen daily-check  checks the daily and more files
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "levelgen/board_text.h"
#include "levelgen/catalogue_check.h"
#include "levelgen/catalogue_files.h"
#include "levelgen/daily_calendar.h"
#include "levelgen/daily_check.h"
#include "levelgen/daily_files.h"
#include "levelgen/daily_selection.h"
#include "levelgen/explore.h"
#include "levelgen/level_facts.h"
#include "levelgen/pool.h"
#include "levelgen/report.h"
#include "levelgen/selection.h"
#include "levelgen/tiers.h"

#ifndef TAVREL_ASSET_DIR
// Used when the build defines no path. It is relative, so it is resolved from the working
// directory; --out replaces it at run time.
#define TAVREL_ASSET_DIR "assets"
#endif
#ifndef TAVREL_POOL_FILE
#define TAVREL_POOL_FILE "tools/levelgen/pool.txt"
#endif

namespace {

using namespace levelgen;

// The steady clock never goes back, so a change of the system time during a long run cannot spoil
// the figure.
double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Prints the faults; true when there are none.
bool report(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) {
        std::fprintf(stderr, "levelgen: %s\n", f.c_str());
    }
    return faults.empty();
}

// The chosen levels as record lines.
CatalogueText recordsOf(const Selection& sel) {
    CatalogueText text;
    for (int t = 0; t < kTiers; ++t) {
        for (const PoolEntry& e : sel[static_cast<std::size_t>(t)]) {
            // The record stores the pool's own move count, which levelFacts later compares with
            // the count it finds, so a wrong one shows as a fault.
            text[static_cast<std::size_t>(t)].push_back(puzzle::writeRecord(e.start, e.moves));
        }
    }
    return text;
}

// Faults where the pool's grade of a chosen level is not what the check found: the pool is stale.
std::vector<std::string> staleEntries(const Selection& sel, const std::vector<LevelFacts>& facts) {
    std::vector<std::string> faults;
    std::size_t k = 0;
    for (int t = 0; t < kTiers; ++t) {
        for (const PoolEntry& e : sel[static_cast<std::size_t>(t)]) {
            // The facts follow tier and line order, the order in which recordsOf wrote the
            // selection, so one counter pairs them up. It has to advance for every entry, faulted
            // ones too, or later pairs would slip.
            const LevelFacts& f = facts[k++];
            // Faulted levels are passed over, since their facts may have stopped before a grade
            // was found. The difficulties may differ by a tolerance because the pool file keeps a
            // rounded value while the facts hold the full one.
            if (f.fault.empty() && (f.moves != e.moves || std::abs(f.difficulty - e.difficulty) > kDifficultyTolerance)) {
                faults.push_back("the pool grades " + levelName(f) + " (" + boardText(e.start) +
                                 ") otherwise than its cluster does: explore again");
            }
        }
    }
    return faults;
}

// Reads the pool file; false, with a message, when it cannot.
bool loadPool(const std::string& poolFile, std::vector<PoolEntry>& pool) {
    std::ifstream in(poolFile);
    std::string error;
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot read the pool %s (make it with: levelgen explore)\n", poolFile.c_str());
        return false;
    }
    if (!readPool(in, pool, error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", poolFile.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Chooses from the pool, then grades the chosen records from their text, as the check command
// does, instead of relying on the pool's figures. The files are written last, so a failure at an
// earlier step leaves the catalogue on disk as it was. Returns the process's exit code, 0 or 1.
int build(const std::string& poolFile, const std::string& out, int threads) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<PoolEntry> pool;
    std::string error;
    if (!loadPool(poolFile, pool)) {
        return 1;
    }
    Selection sel;
    if (!selectCatalogue(pool, sel, error)) {
        std::fprintf(stderr, "levelgen: %s (pool of %zu clusters)\n", error.c_str(), pool.size());
        return 1;
    }
    const CatalogueText text = recordsOf(sel);
    const std::vector<LevelFacts> facts = catalogueFacts(text, threads);
    // Both lists are joined before reporting, so that one run shows the broken rules together with
    // the pool entries whose grades no longer hold.
    std::vector<std::string> faults = catalogueFaults(facts);
    const std::vector<std::string> stale = staleEntries(sel, facts);
    faults.insert(faults.end(), stale.begin(), stale.end());
    if (!report(faults)) {
        std::fprintf(stderr, "levelgen: the catalogue chosen from %s fails its check; nothing written\n", poolFile.c_str());
        return 1;
    }
    if (!writeCatalogue(out, text, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "levelgen: %zu clusters in the pool; catalogue checked\n", pool.size());
    printSummary(facts, stderr);
    std::fprintf(stderr, "levelgen: wrote %s/tavrel/{0..4}.txt in %.1f s\n", out.c_str(), secondsSince(t0));
    return 0;
}

// Runs a whole exploration and replaces the pool file. Nothing is read from an earlier pool, so
// the result rests on the options alone.
int exploreCommand(const ExploreOptions& options, const std::string& poolFile) {
    const auto t0 = std::chrono::steady_clock::now();
    std::fprintf(
        stderr,
        "levelgen: exploring from seed %llu on %d threads: %d sampling tasks x %d boards, %d teaching tasks x %d boards, %d climbs x "
        "%d steps\n",
        static_cast<unsigned long long>(options.seed), options.threads, options.samplingTasks, options.samples, options.teachingTasks,
        options.teachingSamples, options.climbs, options.climbSteps);
    ExploreStats stats;
    const std::vector<PoolEntry> pool = explore(options, stats);
    // The header records the options that shape the pool, in the form of a command that makes it
    // again. Threads and the progress bar are left out since they do not change the result.
    const std::vector<std::string> header = {
        "The explored pool of levelgen: one cluster per line, its hardest start as rows of cells from the top",
        "('a' the start block), then optimal moves, difficulty, cluster size and the hill climb that found it (-1: sampling).",
        "Made by: levelgen explore --seed " + std::to_string(options.seed) + " --sampling-tasks " + std::to_string(options.samplingTasks) +
            " --samples " + std::to_string(options.samples) + " --teaching-tasks " + std::to_string(options.teachingTasks) +
            " --teaching-samples " + std::to_string(options.teachingSamples) + " --climbs " + std::to_string(options.climbs) +
            " --climb-steps " + std::to_string(options.climbSteps) + " --patience " + std::to_string(options.patience),
    };
    // Binary mode keeps the line ends as written on every platform. Opening empties an existing
    // file, so it has to come after the exploration: a run interrupted while exploring leaves the
    // old pool in place.
    std::ofstream out(poolFile, std::ios::binary);
    writePool(out, header, pool);
    // A stream that failed to open ignores the writes and stays failed, so this test catches a
    // failed open too.
    if (!out) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", poolFile.c_str());
        return 1;
    }
    std::fprintf(stderr,
                 "levelgen: graded %zu boards (%zu positions, the largest cluster %zu, %zu too large), kept %zu clusters in %s in %.1f s\n",
                 stats.graded, stats.positions, stats.largest, stats.tooLarge, pool.size(), poolFile.c_str(), secondsSince(t0));
    return 0;
}

// Reads and grades a catalogue; false when it cannot be read.
bool factsOf(const std::string& assets, int threads, std::vector<LevelFacts>& facts) {
    CatalogueText text;
    std::string error;
    if (!readCatalogue(assets, text, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return false;
    }
    // Every cluster is graded here, which takes far longer than reading; loadCatalogueBoards
    // serves callers that need only the boards.
    facts = catalogueFacts(text, threads);
    return true;
}

// The catalogue's levels by name, read from the asset folder; false, with a message, when it cannot be read.
bool loadCatalogueBoards(const std::string& assets, std::vector<NamedBoard>& boards) {
    CatalogueText text;
    std::string error;
    if (!readCatalogue(assets, text, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return false;
    }
    boards = catalogueBoards(text);
    return true;
}

// One line per board, in the order given. For the daily file that order is the calendar, so it
// must not be sorted or thinned here.
std::vector<std::string> boardLines(const std::vector<PoolEntry>& boards) {
    std::vector<std::string> lines;
    for (const PoolEntry& e : boards) {
        lines.push_back(boardLine(e.start, e.moves));
    }
    return lines;
}

// Joins the floors of the daily bands with two decimals each: 1.5 and 2.25 would read "1.50,
// 2.25".
std::string bandFloors() {
    std::string s;
    for (int b = 0; b < kDailyBands; ++b) {
        char floor[16];
        std::snprintf(floor, sizeof floor, "%.2f", kDailyBandFloor[static_cast<std::size_t>(b)]);
        s += (b == 0 ? "" : ", ") + std::string(floor);
    }
    return s;
}

// The six files of a choice, with comments on what they hold and how they were made.
DailyFiles dailyFilesOf(const DailyChoice& choice, std::uint64_t seed, std::size_t poolSize) {
    const std::string madeBy = "Made by: levelgen daily --seed " + std::to_string(seed) + " from the pool of " + std::to_string(poolSize) +
                               " clusters (tools/levelgen/pool.txt)";
    const std::string line = "Each board line: the board's code (puzzle/share_code.h), a space, its optimal moves.";
    DailyFiles files;
    files.daily.comments = {
        "The daily puzzle: the k-th board line (from 0) is the board of the date on the from line plus k days.",
        line,
        "Monday's board comes from the easiest of seven bands of the difficulty measure, Sunday's from the hardest",
        "(band floors " + bandFloors() + "); none is a catalogue level, a near-copy of one or of another board.",
        madeBy,
    };
    files.daily.from = kDailyFirst;
    files.daily.lines = boardLines(choice.days);
    for (int t = 0; t < kTiers; ++t) {
        const auto i = static_cast<std::size_t>(t);
        // The band text runs from the tier's floor to the next tier's. The last tier has no tier
        // above it, so its comment gives a lower bound instead.
        char band[64];
        std::snprintf(band, sizeof band, "difficulty %.1f to %.1f", kBandFloor[i], kBandFloor[i + 1]);
        files.more[i].comments = {
            std::string("More ") + kTierNames[i] + " boards after the pack, in rising difficulty: every board of the pool in the band of " +
                kTierNames[i] + (t + 1 < kTiers ? std::string(" (") + band + ")" : std::string(" (difficulty above 7.1)")),
            "that is no catalogue level, daily board or other more board, nor a near-copy of one.",
            line,
            madeBy,
        };
        files.more[i].lines = boardLines(choice.more[i]);
    }
    return files;
}

void printDailyFigures(const DailyFiles& files, std::FILE* out) {
    // Entry 0 is the daily file and entry i + 1 the more file of tier i, hence the shift below.
    const auto bytes = fileBytes(files);
    // The start date is dereferenced, so it must be set before the figures are printed.
    std::fprintf(out, "  daily.txt  %5zu boards from %s  %7zu bytes\n", files.daily.lines.size(), dateText(*files.daily.from).c_str(),
                 bytes[0]);
    for (int t = 0; t < kTiers; ++t) {
        const auto i = static_cast<std::size_t>(t);
        std::fprintf(out, "  more%d.txt  %5zu %-8s boards  %7zu bytes\n", t, files.more[i].lines.size(), kTierNames[i], bytes[i + 1]);
    }
}

// Checks the files against the pool and the catalogue; true when they keep every rule.
bool checkDailyFiles(const std::vector<PoolEntry>& pool, const std::vector<NamedBoard>& catalogue, const DailyFiles& files, int threads) {
    // The lines are examined as they stand in `files`, so boards just chosen and boards read back
    // from disk go through the same rules.
    const std::vector<BoardLineFacts> facts = boardLineFacts(files, poolDifficulties(pool), threads);
    return report(dailyFaults(catalogue, files, facts));
}

// Chooses against the catalogue found in `assets`, so that has to be built first, and a rebuild
// that changes its levels calls for choosing the daily boards again. As in build, the check comes
// before the writing, so a refused choice leaves the files on disk alone.
int dailyCommand(const std::string& poolFile, const std::string& assets, int threads, std::uint64_t seed) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<PoolEntry> pool;
    std::vector<NamedBoard> catalogue;
    if (!loadPool(poolFile, pool) || !loadCatalogueBoards(assets, catalogue)) {
        return 1;
    }
    std::vector<puzzle::Board> levels;
    for (const NamedBoard& level : catalogue) {
        levels.push_back(level.board);
    }
    DailyChoice choice;
    std::string error;
    if (!chooseDaily(pool, levels, seed, choice, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    const DailyFiles files = dailyFilesOf(choice, seed, pool.size());
    const double chosen = secondsSince(t0);
    if (!checkDailyFiles(pool, catalogue, files, threads)) {
        std::fprintf(stderr, "levelgen: the daily and more boards chosen from %s fail their check; nothing written\n", poolFile.c_str());
        return 1;
    }
    if (!writeDailyFiles(assets, files, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    printDailyFigures(files, stderr);
    std::fprintf(stderr, "levelgen: wrote %s/tavrel/daily.txt and more0..4.txt in %.1f s (chosen in %.1f s, then checked)\n",
                 assets.c_str(), secondsSince(t0), chosen);
    return 0;
}

// Runs the check of dailyCommand on files read from disk and writes nothing. The pool is needed as
// well, since the check takes the difficulties from it.
int dailyCheckCommand(const std::string& poolFile, const std::string& assets, int threads) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<PoolEntry> pool;
    std::vector<NamedBoard> catalogue;
    DailyFiles files;
    std::string error;
    if (!loadPool(poolFile, pool) || !loadCatalogueBoards(assets, catalogue)) {
        return 1;
    }
    if (!readDailyFiles(assets, files, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    if (!checkDailyFiles(pool, catalogue, files, threads)) {
        return 1;
    }
    printDailyFigures(files, stderr);
    std::fprintf(stderr, "levelgen: %s/tavrel/daily.txt and more0..4.txt keep every rule (checked in %.1f s)\n", assets.c_str(),
                 secondsSince(t0));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Makes the five level catalogues tavrel/0..4 (60 levels each) from the explored pool, graded by a measure of "
        "how hard people find them."};
    // Giving no subcommand is allowed and means build; two at once are refused.
    app.require_subcommand(0, 1);
    // Lets the shared options stand after a subcommand too, as in levelgen explore --threads 4:
    // what the subcommand does not know goes up to the app.
    app.fallthrough();
    // hardware_concurrency returns 0 when the count is unknown. The value is set before the option
    // is added because capture_default_str copies it into the help text at that moment.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string poolFile = TAVREL_POOL_FILE;
    std::string assets = TAVREL_ASSET_DIR;
    app.add_option("--threads", threads, "worker threads (the results do not depend on it)")->capture_default_str();
    app.add_option("--pool", poolFile, "the explored pool file")->capture_default_str();
    // Despite its name this folder is read as well: check, rank, daily and daily-check take the
    // catalogue from it.
    app.add_option("--out", assets, "asset dir; the catalogues are ASSETDIR/tavrel/0.txt .. 4.txt")->capture_default_str();

    // The pointer is not kept, because build is what main falls through to when no other command
    // was given.
    app.add_subcommand("build", "choose the catalogue from the pool, check it and write it (the default)");
    CLI::App* exploreCmd = app.add_subcommand("explore", "explore from nothing and write the pool");
    ExploreOptions eo;
    exploreCmd->add_option("--seed", eo.seed, "seed of the whole exploration")->capture_default_str();
    exploreCmd->add_option("--sampling-tasks", eo.samplingTasks, "tasks of random boards")->capture_default_str();
    exploreCmd->add_option("--samples", eo.samples, "random boards per sampling task")->capture_default_str();
    exploreCmd->add_option("--teaching-tasks", eo.teachingTasks, "tasks of random small boards for the teaching pack")
        ->capture_default_str();
    exploreCmd->add_option("--teaching-samples", eo.teachingSamples, "random boards per teaching task")->capture_default_str();
    exploreCmd->add_option("--climbs", eo.climbs, "hill climbs")->capture_default_str();
    exploreCmd->add_option("--climb-steps", eo.climbSteps, "boards graded per hill climb")->capture_default_str();
    exploreCmd->add_option("--patience", eo.patience, "steps without progress before a climb starts afresh")->capture_default_str();
    bool quiet = false;
    exploreCmd->add_flag("--quiet", quiet, "no progress bar");
    CLI::App* checkCmd = app.add_subcommand("check", "check the catalogue of --out against every rule");
    CLI::App* rankCmd = app.add_subcommand("rank", "print how the measure ranks the levels of the catalogue of --out");
    CLI::App* dailyCmd =
        app.add_subcommand("daily", "choose the daily puzzle's boards and the more boards after each pack, check and write them");
    std::uint64_t dailySeed = kDailySeed;
    dailyCmd->add_option("--seed", dailySeed, "seed of the order of the boards within each weekday's band")->capture_default_str();
    CLI::App* dailyCheckCmd = app.add_subcommand("daily-check", "check the daily and more files of --out against every rule");
    // On a bad command line, and also for --help, this macro returns from main with the parser's
    // exit code.
    CLI11_PARSE(app, argc, argv);
    // A count of 0 or less given by hand becomes 1; this has to come before a command takes the
    // value.
    threads = std::max(1, threads);

    if (*dailyCmd) {
        return dailyCommand(poolFile, assets, threads, dailySeed);
    }
    if (*dailyCheckCmd) {
        return dailyCheckCommand(poolFile, assets, threads);
    }

    if (*exploreCmd) {
        // --threads belongs to the app and not to explore, so its final value is copied over here.
        // --quiet is the reverse of the stored flag.
        eo.threads = threads;
        eo.progress = !quiet;
        return exploreCommand(eo, poolFile);
    }
    if (*checkCmd || *rankCmd) {
        std::vector<LevelFacts> facts;
        if (!factsOf(assets, threads, facts)) {
            return 1;
        }
        // The ranking goes to standard output and messages to standard error, so it can be piped
        // alone. Faulted levels do not stop it: the faults are not looked at here, and the exit
        // code is 0.
        if (*rankCmd) {
            printRanking(facts, stdout);
            return 0;
        }
        if (!report(catalogueFaults(facts))) {
            return 1;
        }
        std::fprintf(stderr, "levelgen: %s/tavrel/{0..4}.txt keep every rule\n", assets.c_str());
        return 0;
    }
    return build(poolFile, assets, threads);
}
