# bash completion for glyph                                    -*- shell-script -*-
# Completes the commands, their options, the fixed values of options and file names where a
# file goes. Needs nothing from the bash-completion package, so it also works when sourced alone.

_glyph_commands="content decode decrypt encode encrypt help scan"

_glyph_card_fields="--name --sound --tel1 --tel2 --addr1 --addr2 --memo"
_glyph_mail_fields="--to --subject --body"
_glyph_bookmark_fields="--title --url"
_glyph_card_code_fields="--name --tel --postal --street --section --lane --alley --house --sub
  --basement --floor --last-e --last-m --text"
_glyph_password_options="--password --password-file --password-fd"

# The options of each command (and of 'encode -t card', 'content build FORM', 'content parse').
_glyph_options_of() {
  case $1 in
    encode) echo "-l -v --no-auto-extent -t -s -o -i --raw --encrypt --password-file --password-fd
      --structured --form --carrier --help $_glyph_card_fields $_glyph_mail_fields $_glyph_bookmark_fields" ;;
    encode-card) echo "-t --card-size --card-type --digits -s -o --help $_glyph_card_code_fields" ;;
    decode) echo "--raw --all --format --help" ;;
    scan) echo "--frame --frame-reduction --stream --classify --join --symbology --engine --format --help" ;;
    content-build-card) echo "--carrier --raw $_glyph_card_fields" ;;
    content-build-mail) echo "--carrier --raw $_glyph_mail_fields" ;;
    content-build-bookmark) echo "--carrier --raw $_glyph_bookmark_fields" ;;
    content-build) echo "--carrier --raw $_glyph_card_fields $_glyph_mail_fields $_glyph_bookmark_fields" ;;
    content-parse) echo "-i --raw" ;;
    encrypt) echo "$_glyph_password_options --check -i --help" ;;
    decrypt) echo "$_glyph_password_options --raw -i --help" ;;
  esac
}

# The fixed values of an option; "FILE" where a file name goes, "" where any text goes.
_glyph_values_of() {
  case $1 in
    -l) echo "L M Q H" ;;
    -v) seq 0 40 ;;
    -t) echo "text matrix bmp jpeg png svg card" ;;
    -s) seq 1 20 ;;
    --structured) echo auto; seq 2 16 ;;
    --form) echo "card mail bookmark" ;;
    --carrier) echo "docomo vodafone multiple" ;;
    --card-size) echo "13 17 19 23 29" ;;
    --card-type) echo "1 2 3 5 6 7 8 9 10 11 12 16 17 18 19 20 29 63" ;;
    --symbology) echo "qr card both" ;;
    --engine) echo "current lite" ;;
    --format) echo "text json" ;;
    --frame-reduction) echo "camera subsample" ;;
    -o | -i | --password-file) echo FILE ;;
    *) echo "" ;;
  esac
}

# Whether the option takes a value (the next word).
_glyph_takes_value() {
  case $1 in
    -l | -v | -t | -s | -o | -i | --encrypt | --password | --password-file | --password-fd | --structured | \
      --form | --carrier | --card-size | --card-type | --digits | --symbology | --engine | --format | --frame-reduction) return 0 ;;
    --basement | --raw | --all | --help | --check | --no-auto-extent | --frame | --stream | --classify | --join) return 1 ;;
    --*) [[ $1 != *=* ]] ;;  # the field options take a value unless it is attached
    *) return 1 ;;
  esac
}

_glyph_reply_words() {
  local IFS=$' \t\n'
  # shellcheck disable=SC2207
  COMPREPLY=($(compgen -W "$1" -- "$2"))
}

_glyph_reply_files() {
  compopt -o filenames 2>/dev/null
  local IFS=$'\n'
  # shellcheck disable=SC2207
  COMPREPLY=($(compgen -f -- "$1"))
}

_glyph() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  # bash splits "--name=VALUE" at the '=' (COMP_WORDBREAKS): complete the value of that option.
  if [[ $cur == = ]]; then
    cur=""
  elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  if ((COMP_CWORD == 1)); then
    _glyph_reply_words "$_glyph_commands --help --version" "$cur"
    return
  fi

  local command=${COMP_WORDS[1]} scope=${COMP_WORDS[1]} i word
  # The words before the cursor settle the scope: 'encode -t card', 'content build FORM'.
  for ((i = 2; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $command == encode && $word == -t && ${COMP_WORDS[i + 1]} == card ]] && ((i + 1 < COMP_CWORD)); then
      scope=encode-card
    elif [[ $command == content ]] && ((i == 2)); then
      scope=content-$word
    elif [[ $scope == content-build ]] && ((i == 3)); then
      scope=content-build-$word
    fi
  done

  case $command in
    help)
      ((COMP_CWORD == 2)) && _glyph_reply_words "$_glyph_commands" "$cur"
      return ;;
    content)
      if ((COMP_CWORD == 2)); then
        _glyph_reply_words "build parse" "$cur"
        return
      elif ((COMP_CWORD == 3)) && [[ $scope == content-build ]]; then
        _glyph_reply_words "card mail bookmark" "$cur"
        return
      fi ;;
  esac

  if _glyph_takes_value "$prev"; then
    local values
    values=$(_glyph_values_of "$prev")
    if [[ $values == FILE ]]; then
      _glyph_reply_files "$cur"
    elif [[ -n $values ]]; then
      _glyph_reply_words "$values" "$cur"
    fi
    return
  fi

  if [[ $cur == -* ]]; then
    _glyph_reply_words "$(_glyph_options_of "$scope")" "$cur"
    return
  fi
  # Words that are not options: image files for decode and scan, text (or a file) elsewhere.
  case $command in
    decode | scan) _glyph_reply_files "$cur" ;;
  esac
}

complete -F _glyph glyph
