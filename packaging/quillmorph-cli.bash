# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for quillmorph-cli: its options, the two styles after
# --style, folders after --out and files (JSON first) elsewhere.
_quillmorph_cli() {
  local cur prev words cword
  _init_completion || return

  case $prev in
    --style)
      COMPREPLY=($(compgen -W 'objc swift' -- "$cur"))
      return
      ;;
    --out)
      _filedir -d
      return
      ;;
    --class | --prefix)
      # Free text.
      return
      ;;
    -h | --help | --help-all | -v | --version)
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--class --prefix --style --out --open --help --help-all --version' -- "$cur"))
    return
  fi
  _filedir json
  # Any file will do when no JSON file matches.
  [[ ${#COMPREPLY[@]} -eq 0 ]] && _filedir
}
complete -F _quillmorph_cli quillmorph-cli
