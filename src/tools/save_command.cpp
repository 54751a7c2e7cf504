/*
 * Resolves one save path from the command line, reads the file and lets Trov_SaveLoad judge its
 * text. Both subcommands take the same way there and part only at the end: show prints the text
 * with the verdict and returns 0 even when the digest fails, while verify prints the verdict alone
 * and turns it into 0 or 1. Every failure before the verdict goes through fail, to err and with
 * code 2.
 */
#include "tools/save_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>

#include "core/trov_save_load.h"
#include "platform/app/app.h"
#include "platform/services/file_io.h"

namespace sc {

namespace {

using sitecrew::Trov_SaveLoad;

int fail(std::ostream& err, const std::string& message) {
    err << "sitecrew save: " << message << "\n";
    return 2;
}

}  // namespace

int runSaveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli{"The save file of a data folder and its digest", "sitecrew save"};
    std::string dataDir;
    cli.require_subcommand(1, 1);
    auto* show = cli.add_subcommand("show", "Print the save file and whether its digest holds");
    auto* verify = cli.add_subcommand(
        "verify", "Exit 0 when the digest holds, 1 when not, 2 when there is no save file");
    // Both subcommands write to the same dataDir; exactly one of them can be given, so they never
    // compete for it.
    for (CLI::App* sub : {show, verify})
        sub->add_option("--data-dir", dataDir, "Data folder (default: the user's sitecrew folder)");

    try {
        // argv[0] is the program and argv[1] "save": parse from "save" on.
        cli.parse(argc > 1 ? argc - 1 : 0, argc > 1 ? argv + 1 : argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so this handler has to stand before the general
        // one, or --help would end with code 2.
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        return fail(err, e.what());
    }

    const std::filesystem::path folder =
        dataDir.empty() ? App::defaultDataDir() : std::filesystem::path(dataDir);
    const std::filesystem::path path = Trov_SaveLoad::savePathIn(folder);
    // With an error code the check does not throw: a missing file, a folder or an unreadable path
    // all count as no save file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return fail(err, "no save file at " + path.string());
    const auto text = readTextFile(path);
    if (!text) return fail(err, path.string() + ": cannot read the file");

    const Trov_SaveLoad::Verdict verdict = Trov_SaveLoad::judge(*text);
    const std::string judged = verdict.digestHolds
                                   ? path.string() + ": digest holds"
                                   : path.string() + ": digest does not hold (" + verdict.problem +
                                         "); the next start resets all progress";
    if (*show) {
        out << *text;
        // Ends the text's last line if needed, so that the verdict starts on a line of its own; an
        // empty file adds no blank line.
        if (!text->empty() && text->back() != '\n') out << "\n";
        out << judged << "\n";
        return 0;
    }
    out << judged << "\n";
    return verdict.digestHolds ? 0 : 1;
}

}  // namespace sc
