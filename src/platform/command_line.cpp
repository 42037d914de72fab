// Reading the command line with getopt_long, and the usage made from the option table.
#include "platform/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <iostream>

namespace {

// getopt_long's codes: the table's options count up from kFirstOption.
constexpr int kHelp = 'h', kVersion = 1, kFirstOption = 256;

std::string Spelling(const CommandLineOption& option) {
    std::string text = std::string("--") + option.name;
    if (option.argument) text += std::string(" ") + option.argument;
    return text;
}

void PrintUsage(const CommandLine& line) {
    std::size_t width = std::string("--version").size();
    for (const CommandLineOption& option : line.options)
        width = std::max(width, Spelling(option).size());
    auto row = [&](const std::string& shortForm, const std::string& longForm, const char* help) {
        std::cout << "  " << shortForm << longForm << std::string(width + 2 - longForm.size(), ' ')
                  << help << "\n";
    };
    std::cout << "Usage: " << line.name << " [OPTION]..."
              << (line.operand ? std::string(" ") + line.operand : std::string()) << "\n"
              << line.summary << "\n\n";
    for (const CommandLineOption& option : line.options) row("    ", Spelling(option), option.help);
    row("-h, ", "--help", "show this help and exit");
    row("    ", "--version", "show the version and exit");
    if (!line.notes.empty()) std::cout << "\n" << line.notes;
}

// Ends the process after --help or --version; a standard output that took nothing (a full disk,
// a closed pipe) is a failure, not a success.
[[noreturn]] void EndAfterPrinting(const CommandLine& line) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << line.name << ": cannot write to standard output\n";
        std::exit(1);
    }
    std::exit(0);
}

[[noreturn]] void Refuse(const CommandLine& line, const std::string& complaint) {
    std::cerr << line.name << ": " << complaint << " (" << line.name
              << " --help lists the options)\n";
    std::exit(2);
}

} // namespace

void ReadCommandLine(const CommandLine& line, int argc, char** argv) {
    std::vector<option> longOptions;
    for (std::size_t i = 0; i < line.options.size(); ++i)
        longOptions.push_back({line.options[i].name,
                               line.options[i].argument ? required_argument : no_argument, nullptr,
                               kFirstOption + static_cast<int>(i)});
    longOptions.push_back({"help", no_argument, nullptr, kHelp});
    longOptions.push_back({"version", no_argument, nullptr, kVersion});
    longOptions.push_back({nullptr, 0, nullptr, 0});

    opterr = 0; // the complaints are ours, one line each
    optind = 0; // start afresh, also when called again
    for (;;) {
        const int code = getopt_long(argc, argv, ":h", longOptions.data(), nullptr);
        if (code == -1) break;
        const std::string word = argv[optind - 1];
        if (code == kHelp) {
            PrintUsage(line);
            EndAfterPrinting(line);
        } else if (code == kVersion) {
            std::cout << line.version;
            EndAfterPrinting(line);
        } else if (code == ':') {
            Refuse(line, "option '" + word + "' needs an argument");
        } else if (code == '?') {
            // glibc names the option in optopt when only its argument was wrong (--help=x).
            const std::size_t equals = word.find('=');
            if (optopt != 0 && word.rfind("--", 0) == 0 && equals != std::string::npos)
                Refuse(line, "option '" + word.substr(0, equals) + "' takes no argument");
            if (optopt != 0 && word.rfind("--", 0) != 0)
                Refuse(line, std::string("unknown option '-") + static_cast<char>(optopt) + "'");
            Refuse(line, "unknown option '" + word + "'");
        } else {
            const CommandLineOption& option =
                line.options[static_cast<std::size_t>(code - kFirstOption)];
            option.apply(option.argument ? optarg : nullptr);
        }
    }
    if (optind < argc && line.takeOperand) line.takeOperand(argv[optind++]);
    if (optind < argc) Refuse(line, std::string("unexpected argument '") + argv[optind] + "'");
}
