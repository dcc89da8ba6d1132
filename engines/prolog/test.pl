% SPDX-License-Identifier: GPL-3.0-or-later
/*  The comparison program "test" of the workbench's move lists: reads the
    board string from the exercise file named by its "<FILE" argument and
    writes the moves file named by its "#>FILE" argument: White's legal
    moves on the first line, Black's on the second, each as move texts
    joined by commas, from this engine's own move generator.
*/

:- use_module(library(readutil)).
:- use_module(about).
:- use_module(chess).

:- initialization(main, main).

main :-
    current_prolog_flag(argv, Argv),
    answer_standard_option(test, Argv, help),
    (   file_argument(Argv, '<', Exercise),
        file_argument(Argv, '#>', Moves)
    ->  catch(write_moves(Exercise, Moves), E, fail_with(E))
    ;   format(user_error, "Uso: test -- \"<ESERCIZIO\" \"#>MOSSE\"~n", []),
        halt(2)
    ).

% "--" is the old command line's end of options and counts for nothing.
file_argument(Argv, Prefix, File) :-
    member(Arg, Argv),
    atom_concat(Prefix, File, Arg),
    File \== '',
    !.

write_moves(Exercise, MovesFile) :-
    read_file_to_string(Exercise, Text, []),
    board_line(Text, Board),
    (   read_board(1, Board, White), read_board(0, Board, Black)
    ->  move_texts(White, WhiteMoves),
        move_texts(Black, BlackMoves),
        atomic_list_concat(WhiteMoves, ',', WhiteLine),
        atomic_list_concat(BlackMoves, ',', BlackLine),
        replace_file(MovesFile, WhiteLine, BlackLine)
    ;   throw(error(format("cannot initialize position: wrong string"), _))
    ).

% The board string is the first line of the file, without its line end.
board_line(Text, Board) :-
    split_string(Text, "\n", "\r", [Board|_]).

% Written beside the target and renamed over it: a reader never sees half
% a file, and a failed write leaves the previous one.
replace_file(File, WhiteLine, BlackLine) :-
    current_prolog_flag(pid, Pid),
    format(atom(Temporary), '~w.tmp~d', [File, Pid]),
    setup_call_cleanup(open(Temporary, write, Out),
                       format(Out, "~w~n~w~n", [WhiteLine, BlackLine]),
                       close(Out)),
    rename_file(Temporary, File).

fail_with(error(format(Message), _)) :- !,
    format(user_error, "test: ~w~n", [Message]),
    halt(1).
fail_with(E) :-
    print_message(error, E),
    halt(1).

help :-
    format("Uso: test -- \"<ESERCIZIO\" \"#>MOSSE\"~n~n\c
Legge la scacchiera dal file ESERCIZIO e scrive il file MOSSE con le mosse~n\c
legali del bianco sulla prima riga e quelle del nero sulla seconda, ciascuna~n\c
come testi di mossa separati da virgole, dal generatore di mosse dei motori~n\c
in Prolog.~n~n\c
Opzioni:~n\c
  --help     questo testo.~n\c
  --version  versione e licenza.~n", []).
