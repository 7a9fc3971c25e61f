#!/usr/bin/env bash
# make_voices.sh: speaks the game's voice lines in each language with espeak-ng and writes them
# as WAV files into the content folder, with the rate-me dialog's text file beside them.
#
#   tools/voices/make_voices.sh [CONTENT_DIR]     (default: the repository's content/)
#
# The lines live in voice_lines.txt: one line per clip and language, "Language|clip|text", where
# Language is the framework's member name (English, Russian). Every clip goes to
# sounds/MultiLanguage/<Language>/<clip>.wav, where the localization service loads it when that
# language becomes ready. The clip named rateme is the rate-me dialog's voice line; its sentence
# also goes to the dialog's text file (RateMeModuleRes/RateMeText.txt). espeak-ng comes from
# Debian (scripts/deps.sh installs it).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
content="${1:-$here/../../content}"
command -v espeak-ng >/dev/null || { echo "make_voices.sh: espeak-ng is not installed" >&2; exit 1; }

declare -A voice=([English]=en-us [Russian]=ru)
rate_text="$content/RateMeModuleRes/RateMeText.txt"
mkdir -p "$content/RateMeModuleRes"
: > "$rate_text.new"

while IFS='|' read -r lang clip text; do
  [[ -z "$lang" || "$lang" == \#* ]] && continue
  v="${voice[$lang]:-}"
  [[ -n "$v" ]] || { echo "make_voices.sh: no voice for $lang" >&2; exit 1; }
  if [[ "$clip" == rateme ]]; then printf '%s|%s\n' "$lang" "$text" >> "$rate_text.new"; fi
  mkdir -p "$content/sounds/MultiLanguage/$lang"
  out="$content/sounds/MultiLanguage/$lang/$clip.wav"
  # A calm speed and a fixed pitch; the same text gives the same file on every run.
  espeak-ng -v "$v" -s 150 -p 45 -w "$out" -- "$text"
  echo "wrote $out"
done < "$here/voice_lines.txt"
mv "$rate_text.new" "$rate_text"
echo "wrote $rate_text"
