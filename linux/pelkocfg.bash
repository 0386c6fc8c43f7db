# Bash completion for pelkocfg. The words come from the program itself
# (its hidden --completion option), so that they follow its own tables.

_pelkocfg() {
    local program=$1 cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # Leading "-C DIR" pairs come first; the word after them chooses the mode.
    local first=1
    while ((first < COMP_CWORD - 1)) && [[ ${COMP_WORDS[first]} == -C ]]; do
        ((first += 2))
    done
    if ((COMP_CWORD == first + 1)) && [[ ${COMP_WORDS[first]} == -C ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
    fi
    if ((COMP_CWORD == first)); then
        mapfile -t COMPREPLY < <(compgen -W "$("$program" --completion options 2>/dev/null)" -- "$cur")
        return
    fi
    [[ ${COMP_WORDS[first]} == --set ]] || return 0
    # "=" breaks words: NAME=VALUE comes as NAME, "=" and VALUE.
    local name value
    if [[ $cur == = ]]; then
        name=${COMP_WORDS[COMP_CWORD - 1]}
        value=
    elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
        name=${COMP_WORDS[COMP_CWORD - 2]}
        value=$cur
    else
        compopt -o nospace 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -W "$("$program" --completion settings 2>/dev/null)" -S = -- "${cur,,}")
        return
    fi
    # Value words match in any case, as the program takes them; some have blanks.
    local word
    while IFS= read -r word; do
        [[ ${word,,} == "${value,,}"* ]] && COMPREPLY+=("$(printf '%q' "$word")")
    done < <("$program" --completion values "$name" 2>/dev/null)
    return 0
}

complete -F _pelkocfg pelkocfg
