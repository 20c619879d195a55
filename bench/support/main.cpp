#include "bench/support/Budget.h"

int main(int argc, char** argv) {
    return vorrel::runBenchmarks(argc, argv);
}
