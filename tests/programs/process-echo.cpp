// Echoes what it was started with: its arguments one per line, then its
// standard input byte for byte; exits with the code its first argument names.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; i++) printf("%s\n", argv[i]);
  int c;
  while ((c = getchar()) != EOF) putchar(c);
  return argc > 1 ? atoi(argv[1]) : 0;
}
