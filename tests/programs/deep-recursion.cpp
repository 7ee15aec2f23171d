// Recurses as many frames deep as its input says and prints the depth reached;
// with "exit" after the number, it leaves from the deepest frame with
// std::exit(5) instead. Each frame keeps a small array alive across the call,
// so the compiler can neither turn the recursion into a loop nor shrink the
// frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool leaveAtTheBottom = false;

int depth(int left) {
  volatile char frame[64];
  frame[0] = static_cast<char>(left);
  if (left == 0 && leaveAtTheBottom) {
    std::printf("left from the bottom\n");
    std::exit(5);
  }
  if (left == 0) return 0;
  int below = depth(left - 1);
  return below + 1 + (frame[0] == static_cast<char>(left) ? 0 : 1);
}

int main() {
  int n = 0;
  char word[8] = "";
  if (scanf("%d", &n) != 1) return 1;
  leaveAtTheBottom = scanf("%7s", word) == 1 && std::strcmp(word, "exit") == 0;
  printf("%d\n", depth(n));
  return 0;
}
