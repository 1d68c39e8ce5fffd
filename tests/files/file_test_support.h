// A drive C: on a scratch directory, and the outcome of a call that may
// report an error.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "files/directories.h"
#include "files/file_layer.h"
#include "frame/error.h"
#include "frame/program_state.h"
#include "support/temp_dir.h"

namespace clc::testing {

// What a call ended in: it returned, it reported an error, or it went back
// to READY without a message.
struct Outcome {
    enum Kind { Returned, Reported, Silent } kind;
    Err error = Err::MemoryFull;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline Outcome reported(Err e) { return {Outcome::Reported, e}; }
inline const Outcome kReturned{Outcome::Returned};
inline const Outcome kSilent{Outcome::Silent};

template <class F>
Outcome outcome_of(F&& f) {
    take_last_error();
    try {
        f();
    } catch (const ResumeMainLoop&) {
        close_if_open();   // as the resume point does
        LastError e = take_last_error();
        return e.any ? reported(e.number) : kSilent;
    }
    return kReturned;
}

inline void PrintTo(const Outcome& o, std::ostream* os) {
    if (o.kind == Outcome::Returned) *os << "returned";
    else if (o.kind == Outcome::Silent) *os << "silent return to READY";
    else *os << "error " << static_cast<int>(o.error) << " \"" << error_message(o.error) << "\"";
}

class FileLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_program = {};
        g_program.indicator_mask = 0;   // no screen in these tests
        start_file_layer(dir.path().string());
    }
    void TearDown() override { reset_file_layer(); }

    test::TempDir dir;
};

}  // namespace clc::testing
