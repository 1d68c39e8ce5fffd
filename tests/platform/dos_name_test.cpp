/*
 * Checks the conversion between host file names and DOS names of eleven characters, eight for the
 * name and three for the extension, padded with blanks and without a dot. A host name that does
 * not fit yields no value, so the result must be tested or known to hold before it is read.
 * Question marks in the same eleven characters make a pattern.
 */
#include "platform/dos_name.h"

#include <gtest/gtest.h>

namespace clc {
namespace {

std::string form(const DosName& n) { return std::string(n.chars.begin(), n.chars.end()); }

// The parameter binds to exactly twelve characters, so a literal that is not eleven characters
// plus its null does not compile. The copy drops the null.
DosName pattern(const char (&eleven)[12]) {
    DosName n;
    std::copy(eleven, eleven + 11, n.chars.begin());
    return n;
}

TEST(DosName, HostNamesThatAreValid83NamesAreSeenInUpperCase) {
    struct Case { const char* host; const char* dos; };
    const Case cases[] = {
        {"budget.wks", "BUDGET  WKS"},
        {"README", "README     "},
        {"a_1$~.p", "A_1$~   P  "},
        {"ABCDEFGH.PRN", "ABCDEFGHPRN"},
    };
    for (const Case& c : cases) {
        auto n = dos_name_of(c.host);
        ASSERT_TRUE(n) << c.host;
        EXPECT_EQ(form(*n), c.dos) << c.host;
    }
}

TEST(DosName, OtherHostNamesAreInvisible) {
    for (const char* host : {"ABCDEFGHI.WKS", "A.WKSX", ".hidden", ".clc-1-1.tmp", "a.b.c", "my file.wks",
                             "x.", "caf\xc3\xa9.wks", ".", "..", "a+b.wks", "semi;.wks"})
        EXPECT_FALSE(dos_name_of(host)) << host;
}

TEST(DosName, QuestionMarkMatchesAnyCharacterIncludingPadding) {
    DosName any_prn = pattern("AB??????PRN");
    // AB.PRN becomes AB, six blanks and PRN, so the six question marks fall on padding.
    EXPECT_TRUE(name_matches(any_prn, *dos_name_of("AB.PRN")));
    EXPECT_TRUE(name_matches(any_prn, *dos_name_of("abcdefgh.prn")));
    EXPECT_FALSE(name_matches(any_prn, *dos_name_of("XB.PRN")));
    EXPECT_FALSE(name_matches(any_prn, *dos_name_of("AB.WKS")));
    EXPECT_TRUE(has_wildcard(any_prn));
    EXPECT_FALSE(has_wildcard(*dos_name_of("AB.PRN")));
}

TEST(DosName, HostNameForCreationIsTheTrimmedUpperCaseName) {
    EXPECT_EQ(host_name_for(pattern("BUDGET  WKS")), "BUDGET.WKS");
    EXPECT_EQ(host_name_for(pattern("README     ")), "README");
    EXPECT_EQ(host_name_for(pattern("BUD?????WKS")), "");   // wildcards name no one file
    EXPECT_EQ(host_name_for(pattern("        WKS")), "");   // a blank name
    EXPECT_EQ(host_name_for(pattern("AB CD   WKS")), "");   // a blank inside
}

}  // namespace
}  // namespace clc
