// The command line of a program: long options from a table the program gives, read with
// getopt_long; --help and --version built in, the usage made from the same table so that it
// always lists what the program accepts.
#pragma once

#include <string>
#include <vector>

// One option, --name or --name ARGUMENT. Adding an option to a program is one row of its table.
struct CommandLineOption {
    const char* name;                    // "windowed" for --windowed
    const char* argument;                // the argument's name in the usage ("FILE"), or nullptr
    const char* help;                    // its line in the usage
    void (*apply)(const char* argument); // argument is nullptr for an option without one
};

struct CommandLine {
    std::string name;    // the command, as the usage and the complaints call it
    std::string summary; // the line under the usage line
    std::string notes;   // printed after the options (files, environment); may be empty
    std::string version; // all that --version prints
    std::vector<CommandLineOption> options;
    // A program that takes one word that is no option (the runner's script) names it for the
    // usage ("[SCRIPT]") and takes it here; without, such a word is refused.
    const char* operand = nullptr;
    void (*takeOperand)(const char* word) = nullptr;
};

// Applies the options of argv in their order. -h or --help prints the usage on standard output
// and --version the version, and both end the process with status 0 before anything else starts
// (no window, no display needed). An unknown option, a missing or unwanted argument or a word
// that is no option (past the one operand a program takes) prints one line on standard error and
// ends the process with status 2.
void ReadCommandLine(const CommandLine& line, int argc, char** argv);
