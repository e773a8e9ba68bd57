// The page starts the editor itself (vm_start) once its panels are there.
int main() {
  return 0;
}
