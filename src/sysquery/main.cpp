// sysquery LETTERS: answers one question about the machine through the exit
// code, for batch files.
#include "sysquery/host_machine.h"
#include "sysquery/query.h"

int main(int argc, char** argv) {
    sysquery::HostMachine machine;
    return sysquery::run_sysquery(machine, argc > 1 ? argv[1] : nullptr);
}
