// The main file moves its records to and from the host a block at a time:
// the largest worksheet goes in a request per block and comes back with the
// bytes and cells it always had (digests taken when every record was a
// request of its own), and a break is still noticed at the next record.
#include <signal.h>

#include <vector>

#include "file_test_support.h"
#include "files/worksheet_model.h"
#include "files/worksheet_reader.h"
#include "files/worksheet_writer.h"
#include "support/benchmark_sheets.h"

namespace clc {
namespace {

using testing::outcome_of;
using testing::reported;

class FileBlocksTest : public testing::FileLayerTest {};

uint64_t requests_per_block(size_t bytes) { return (bytes + kBlockBytes - 1) / kBlockBytes; }

TEST_F(FileBlocksTest, TheLargestWorksheetTravelsInBlocksWithTheSameBytesAndCells) {
    reset_worksheet_model();
    sheets::build_file_sheet();
    HostTransferCounts before = g_host_transfers;
    create_output(FileKind::Worksheet, "LARGE");
    write_worksheet(whole_worksheet(), SaveMode::Formulas);
    finish_output();
    const std::string file = dir.read("LARGE.WKS");
    EXPECT_GT(file.size(), 900'000u);
    EXPECT_LE(g_host_transfers.writes - before.writes, requests_per_block(file.size()));
    EXPECT_EQ(sheets::digest(file), 0x887F9A6DF999A548u);

    reset_worksheet_model();
    before = g_host_transfers;
    open_input(FileKind::Worksheet, "LARGE");
    read_worksheet_retrieve();
    close_input();
    EXPECT_LE(g_host_transfers.reads - before.reads, requests_per_block(file.size()));
    EXPECT_EQ(sheets::sheet_digest(), 0xF5CD8D1A22FCC963u);
}

TEST_F(FileBlocksTest, ABreakBetweenRecordsEndsTheTransferAtTheNextRecord) {
    dir.write("THREE.WKS", std::string(3 * kRecordSize, 'r'));
    open_input(FileKind::Worksheet, "THREE");
    std::vector<uint8_t> record(kRecordSize);
    read_bytes(record);
    raise(SIGINT);
    EXPECT_EQ(outcome_of([] { read_byte(); }), reported(Err::CtrlBreak));

    dir.write("OLD.WKS", "old");
    create_output(FileKind::Worksheet, "OLD");
    write_bytes(std::vector<uint8_t>(kRecordSize - 1, 'w'));
    raise(SIGINT);
    EXPECT_EQ(outcome_of([] { write_byte('w'); }), reported(Err::CtrlBreak));
    EXPECT_EQ(dir.read("OLD.WKS"), "old");
    EXPECT_EQ(dir.listing(), "OLD.WKS THREE.WKS");
}

}  // namespace
}  // namespace clc
