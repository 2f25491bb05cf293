# Shared by scripts/run and scripts/test: installs the Debian packages that are missing.
# Usage: instalar_paquetes pkg...
instalar_paquetes() {
  local faltan=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  if [ ${#faltan[@]} -gt 0 ]; then
    echo "Instalando: ${faltan[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}" >/dev/null
  fi
}

PAQUETES_PROGRAMA=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libsqlite3-dev libpq-dev libgl-dev libsodium-dev libglib2.0-dev
  fonts-dejavu-core)
PAQUETES_PRUEBAS=(postgresql libbenchmark-dev)
# Only scripts/fuzz: clang and the runtimes of libFuzzer and the sanitizers.
PAQUETES_FUZZ=(clang libclang-rt-dev)
# Qt Charts needs Qt OpenGL's CMake files, which no package above brings without
# recommends; Qt's own Spanish translations are loaded at start.
PAQUETES_PROGRAMA+=(libqt6opengl6-dev qt6-translations-l10n)

# The build folder: build/ in the source tree (build-asan/ for a sanitizer build,
# VAKELOR_SANITIZERS=1; build-tsan/ for ThreadSanitizer, VAKELOR_SANITIZERS=thread)
# unless VAKELOR_BUILD_DIR names another.
# VAKELOR_JOBS limits the parallel compilations and tests (all the cores by default).
trabajos() {
  echo "${VAKELOR_JOBS:-$(nproc)}"
}

con_sanitizers() {
  [ "${VAKELOR_SANITIZERS:-0}" = 1 ]
}

con_tsan() {
  [ "${VAKELOR_SANITIZERS:-0}" = thread ]
}

# What a ThreadSanitizer run builds and runs: the tests of the long-job runner, the
# program's only code that runs a thread of its own.
OBJETIVOS_TSAN=(tst_trabajo_largo tst_trabajo_largo_dos_aplicaciones)
PRUEBAS_TSAN='^tst_trabajo_largo'

carpeta_build() {
  local defecto="$1/build"
  con_sanitizers && defecto="$1/build-asan"
  con_tsan && defecto="$1/build-tsan"
  echo "${VAKELOR_BUILD_DIR:-$defecto}"
}

# Usage: compilar <source root> [target...]; with no target, the whole tree
# (the program, the tests, the fuzzing seeds and the benchmarks' libraries).
compilar() {
  local raiz="$1" b
  shift
  b="$(carpeta_build "$raiz")"
  if con_sanitizers; then
    # gcc with the address and undefined-behaviour checks on every library, test
    # and program; -O1 and line tables for whole stacks with file and line (-g1:
    # full debug information makes the folder's 150 test programs over 30 GB).
    local san="-fsanitize=address,undefined"
    CXX=g++ cmake -S "$raiz" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -g1 -DNDEBUG $san -fno-omit-frame-pointer" \
      "-DCMAKE_EXE_LINKER_FLAGS=$san" "-DCMAKE_SHARED_LINKER_FLAGS=$san" >/dev/null
  elif con_tsan; then
    # gcc with the thread checks, -O1 and line tables, as above.
    local san="-fsanitize=thread"
    CXX=g++ cmake -S "$raiz" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -g1 -DNDEBUG $san" \
      "-DCMAKE_EXE_LINKER_FLAGS=$san" "-DCMAKE_SHARED_LINKER_FLAGS=$san" >/dev/null
  else
    # Optimised without debug information: about a third less compile time than
    # RelWithDebInfo and the same code, so benchmarks built here stay comparable.
    cmake -S "$raiz" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
  fi
  local objetivos=()
  for t in "$@"; do objetivos+=(--target "$t"); done
  cmake --build "$b" --parallel "$(trabajos)" "${objetivos[@]}"
}
