#include <cstdio>

int main() {
  std::puts("thornvale: headless build");
  return 0;
}
