#include "app/startup.h"

int main(int argc, char** argv) { return lorvex::runApplication(argc, argv); }
