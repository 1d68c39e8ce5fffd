#!/bin/sh
# Runs the real sysquery the way a batch file does and tests each exit code
# with $?. The host has no resident service, so C, T and G fail and S passes.
sysquery=$1
failures=0

check() {  # what expected actual
    if [ "$3" -ne "$2" ]; then
        echo "FAIL: $1: exit code $3, expected $2"
        failures=$((failures + 1))
    fi
}

"$sysquery" </dev/null;            check "no argument" 1 $?
"$sysquery" "" </dev/null;         check "empty argument" 1 $?
"$sysquery" 12 </dev/null;         check "units alone" 1 $?
"$sysquery" A;                     check "current drive is C:" 2 $?
"$sysquery" a;                     check "lower case" 2 $?
"$sysquery" A T;                   check "only the first argument" 2 $?
"$sysquery" T A;                   check "only the first argument, failing" 0 $?
"$sysquery" L;                     check "country" 1 $?
"$sysquery" M;                     check "byte 401" 0 $?
"$sysquery" F;                     check "byte 416" 0 $?
"$sysquery" TA;                    check "T fails" 0 $?
"$sysquery" 2G;                    check "G fails" 0 $?
"$sysquery" C;                     check "C fails" 0 $?
"$sysquery" SA;                    check "S passes" 2 $?

# Without a controlling terminal the shift state cannot be told.
if command -v setsid >/dev/null 2>&1; then
    setsid -w "$sysquery" W </dev/null; check "shift state" 0 $?
    setsid -w "$sysquery" D </dev/null; check "shift state plus byte 416" 0 $?
fi

printf y | "$sysquery" YA >/dev/null; check "YA answered y" 2 $?
printf Y | "$sysquery" Y >/dev/null;  check "Y answered Y" 1 $?
printf n | "$sysquery" YA >/dev/null; check "YA answered n" 0 $?
"$sysquery" Y </dev/null >/dev/null;  check "Y at end of input" 0 $?

# Each question takes exactly one key, and answers with CR LF.
printf yn | {
    "$sysquery" Y >/dev/null; first=$?
    "$sysquery" Y >/dev/null; second=$?
    check "first of two answers" 1 $first
    check "second of two answers" 0 $second
    exit $failures
}
failures=$?
answer=$(printf y | "$sysquery" Y | od -An -tx1 | tr -d ' \n')
if [ "$answer" != "0d0a" ]; then
    echo "FAIL: the question wrote '$answer', expected CR LF (0d0a)"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all exit codes as expected"
exit "$failures"
