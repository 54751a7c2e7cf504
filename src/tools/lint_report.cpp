/*
 * Writes each finding to the stream at once and counts problems but not notes; that count decides
 * the lint's exit code.
 */
#include "tools/lint_report.h"

#include <ostream>

namespace sc {

void LintReport::problem(const SourcePlace& where, std::string_view what) {
    out_ << where.file << ": ";
    if (!where.pointer.empty()) out_ << where.pointer << ": ";
    out_ << what << "\n";
    ++problems_;
}

void LintReport::problem(std::string_view line) {
    out_ << line << "\n";
    ++problems_;
}

void LintReport::note(std::string_view what) {
    out_ << "note: " << what << "\n";
}

}  // namespace sc
