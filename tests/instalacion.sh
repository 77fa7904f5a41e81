#!/usr/bin/env bash
# cmake --install into a temporary prefix: the programs and NIVELLARI.DBF in one folder, links
# to them in bin, a desktop entry that validates; and vadelto-cli, run through its link on the
# PATH, checks the sample school with the level table it finds beside its real file.
# Usage: instalacion.sh BUILD_DIR DOCUMENT PROGRAM...
set -euo pipefail

build=$1 documento=$2
shift 2
trabajo=$(mktemp -d "${TMPDIR:-/tmp}/vadelto-instalacion-XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
fallo() {
  echo "FAILED: $*" >&2
  exit 1
}

# cmake --install writes install_manifest.txt into the build folder: the one a real install
# left there is put back, so it still lists what to remove.
manifiesto=$build/install_manifest.txt
if [ -e "$manifiesto" ]; then cp -p "$manifiesto" "$trabajo/manifiesto-anterior"; fi
prefijo=$trabajo/prefijo
instalado=0
cmake --install "$build" --prefix "$prefijo" >"$trabajo/instalacion.txt" && instalado=1
if [ -e "$manifiesto" ]; then mv "$manifiesto" "$trabajo/manifiesto"; fi
if [ -e "$trabajo/manifiesto-anterior" ]; then mv "$trabajo/manifiesto-anterior" "$manifiesto"; fi
[ "$instalado" = 1 ] || fallo "cmake --install: $(cat "$trabajo/instalacion.txt")"
carpeta=$prefijo/lib/vadelto

cmp -s "$build/bin/NIVELLARI.DBF" "$carpeta/NIVELLARI.DBF" || fallo "no NIVELLARI.DBF in $carpeta"
for programa in "$@"; do
  [ -x "$carpeta/$programa" ] && [ ! -L "$carpeta/$programa" ] || fallo "no $carpeta/$programa"
  [ "$(readlink "$prefijo/bin/$programa")" = "../lib/vadelto/$programa" ] ||
    fallo "bin/$programa is no relative link to the folder: $(ls -l "$prefijo/bin")"
  grep -qxF "$prefijo/bin/$programa" "$trabajo/manifiesto" ||
    fallo "the link bin/$programa is not in install_manifest.txt"
done

if [[ " $* " == *" vadelto "* ]]; then
  entrada=$prefijo/share/applications/vadelto.desktop
  desktop-file-validate "$entrada" || fallo "desktop-file-validate $entrada"
  grep -qx 'Exec=vadelto' "$entrada" || fallo "the desktop entry does not run vadelto"
fi

# Through the link on the PATH, from a folder without NIVELLARI.DBF.
export WINEPREFIX=$trabajo/wine
mkdir -p "$WINEPREFIX/drive_c/HVDAT"
cp "$documento" "$WINEPREFIX/drive_c/racima.xml"
cd "$trabajo"
PATH="$prefijo/bin:$PATH" vadelto-cli comprobar --plantilla J1 "$WINEPREFIX/drive_c/racima.xml" \
  2>"$trabajo/comprobar.txt" || fallo "comprobar through the link: $(cat "$trabajo/comprobar.txt")"
grep -q "la exportación terminaría" "$trabajo/comprobar.txt" ||
  fallo "comprobar says: $(cat "$trabajo/comprobar.txt")"
# The same program copied away from the level table stops: the check above did need it.
mkdir "$trabajo/suelto"
cp "$carpeta/vadelto-cli" "$trabajo/suelto/"
if "$trabajo/suelto/vadelto-cli" comprobar --plantilla J1 "$WINEPREFIX/drive_c/racima.xml" \
  2>"$trabajo/suelto.txt"; then
  fallo "a vadelto-cli without NIVELLARI.DBF beside it passed"
fi
grep -q "NIVELLARI.DBF No encontrado" "$trabajo/suelto.txt" ||
  fallo "without the level table: $(cat "$trabajo/suelto.txt")"
echo "instalación correcta en $prefijo"
