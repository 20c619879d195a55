// Does what the capture helper does with no arguments, with only the C++ library behind it.

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0), argv + argc);
    return arguments.empty() ? 64 : 0;
}
