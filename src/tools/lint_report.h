#pragma once
// What the content lint found: problems (each "<file>: <JSON pointer>: <what>", as the scene
// loader words its errors) and notes (things worth knowing that are not faults, such as a mode
// without levels yet). Lines are written as they come.
#include <iosfwd>
#include <string>
#include <string_view>

namespace sc {

// Where a value was authored: a file label and the JSON pointer inside it ("" for the whole file).
struct SourcePlace {
    std::string file;
    std::string pointer;

    SourcePlace at(std::string_view more) const { return {file, pointer + std::string(more)}; }
};

class LintReport {
public:
    explicit LintReport(std::ostream& out) : out_(out) {}

    void problem(const SourcePlace& where, std::string_view what);
    // A loader error, already worded "<file>: <pointer>: <what>".
    void problem(std::string_view line);
    void note(std::string_view what);

    int problems() const { return problems_; }

private:
    std::ostream& out_;
    int problems_ = 0;
};

}  // namespace sc
