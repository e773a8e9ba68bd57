// The program that each library's objects are linked into, with the libraries it may use and no
// others (VelmoraLayers.cmake): it is built, never run.
int main() {
  return 0;
}
