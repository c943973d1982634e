#!/usr/bin/env bash
# Seeds fuzz/corpus/<target>/ from a built sample pack: fuzz/seed-corpus.sh [PACK]
# (default build-dev/pack). Small files only, so the corpus stays light; the seeds of formats
# the pack does not ship (answers, property lists, dumps, command lines) are kept by hand.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pack=$(cd "${1:-$top/build-dev/pack}" && pwd)
corpus=$top/fuzz/corpus

seed() {  # seed TARGET FILE...
  local target=$1; shift
  mkdir -p "$corpus/$target"
  for file in "$@"; do cp "$file" "$corpus/$target/$(basename "$file")"; done
}

# The plain text of a master file: the RSA block opened with the pack's public key gives the
# AES key (zero-terminated, padded with zeros to 32 bytes), which opens the table.
master_text() {
  local name=$1 opened key="" i
  opened=$(xxd -r -p "$pack/resource/json/$name.c" |
    openssl pkeyutl -verifyrecover -pubin -inkey "$pack/resource/server-public-key.pem" |
    head -c 32 | xxd -p -c 32)
  for ((i = 0; i < ${#opened}; i += 2)); do
    [ "${opened:i:2}" = 00 ] && break
    key+=${opened:i:2}
  done
  while [ ${#key} -lt 64 ]; do key+=0; done
  xxd -r -p "$pack/resource/json/$name.json" | openssl enc -d -aes-256-ecb -K "$key"
}

seed fuzz_anim_project "$pack/resource/ssbp/gacha/NewProject.ssbp"
seed fuzz_audio_cue_sheet "$pack/resource/music/song_001.acb" "$pack/resource/sound/ZuvoVarivod.acf"
seed fuzz_audio_wav "$pack/resource/sound/se/shooting/hit.wav"
seed fuzz_audio_sound_file "$pack/resource/sound/se/se_btn_positive.mp3" "$pack/resource/sound/se/shooting/att.wav"
seed fuzz_engine_bitmap_font "$pack/assets/font/disc_num.fnt" "$pack/assets/font/font_type2.fnt"
seed fuzz_engine_html_page "$pack/web/news.html" "$pack/web/help.html"
seed fuzz_engine_image_size "$pack/assets/image/btn_dmy.png" "$pack/assets/image/system/bar_stumina.png"
seed fuzz_model_files "$pack/resource/image/story/live2d/girl1.moc" "$pack/resource/image/story/live2d/pose.json" \
  "$pack/resource/image/story/live2d/physics.json" "$pack/resource/image/story/live2d/motions/m_07.mtn" \
  "$pack/resource/image/story/live2d/expressions/f_01.exp.json"
seed fuzz_net_zip_reader "$pack/packages/2.zip"
seed fuzz_app_configuration "$top/config/vivlune.json"
seed fuzz_app_resource_versions "$pack/resource/version.json" "$pack/resource/tutorial.json"

mkdir -p "$corpus/fuzz_live_chart" "$corpus/fuzz_story_script" "$corpus/fuzz_master_file"
master_text master_music1_1 > "$corpus/fuzz_live_chart/master_music1_1.json"
master_text master_story_main_1_1 > "$corpus/fuzz_story_script/master_story_main_1_1.json"
{ cat "$pack/resource/json/master_af_bg_speed.c"; echo; cat "$pack/resource/json/master_af_bg_speed.json"; } \
  > "$corpus/fuzz_master_file/master_af_bg_speed"
