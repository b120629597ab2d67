/*
 * Calls keepWorkingMemory, then returns runApplication's result as the exit code.
 */
#include "app/startup.h"
#include "translate/working_memory.h"

int main(int argc, char** argv) {
    lorvex::keepWorkingMemory();
    return lorvex::runApplication(argc, argv);
}
