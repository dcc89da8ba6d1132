% SPDX-License-Identifier: GPL-3.0-or-later
/*  The mate-in-two engine in Prolog, service "taveloq-prolog": each board
    executed on a conversation whose topic is an engine request
    ("alfabeta,y,y") is solved, and the answer is executed on topic
    "OrdanTopic" of the workbench's service, in the order the boards came.
*/

:- use_module(about).
:- use_module(link).
:- use_module(knobs).
:- use_module(mate_in_two).

:- initialization(main, main).

prefix('TAVELOQ_PROLOG_').

main :-
    current_prolog_flag(argv, Argv),
    answer_standard_option('taveloq-prolog', Argv, help),
    prefix(Prefix),
    (   knob_text(Prefix, 'REPLY_SERVICE', Reply) -> true ; Reply = brivana ),
    knob_milliseconds(Prefix, 'IDLE_MS', 60000, IdleMs),
    link_serve('taveloq-prolog', [ execute(solve(Reply)), idle_ms(IdleMs) ]).

% A malformed request gets its error as the answer's phrase, so that the
% workbench shows it rather than waiting for ever.
solve(Reply, Request, Board) :-
    catch(mate_in_two_answer(Request, Board, Answer), engine_error(Why), Answer = Why),
    (   link_execute(Reply, "OrdanTopic", Answer)
    ->  true
    ;   format(user_error, "taveloq-prolog: non è stato possibile dare la risposta a ~w~n", [Reply])
    ).

help :-
    prefix(Prefix),
    format("Uso: taveloq-prolog [RICHIESTA]~n~n\c
Offre il collegamento tra motori come servizio \"taveloq-prolog\": una scacchiera~n\c
eseguita su una conversazione il cui argomento è una richiesta al motore~n\c
(\"alfabeta,y,y\") è risolta dal motore del matto in due scritto in Prolog, e la~n\c
risposta è eseguita sull'argomento \"OrdanTopic\" del servizio del banco di~n\c
lavoro. RICHIESTA, data quando un programma avvia il motore, non serve.~n~n\c
Il programma termina da solo dopo 60 secondi senza conversazioni.~n~n\c
Opzioni:~n\c
  --help     questo testo.~n\c
  --version  versione e licenza.~n~n\c
Ambiente, per le prove (non impostato o vuoto vuol dire spento):~n\c
  ~wIDLE_MS=N           termina dopo N millisecondi senza conversazioni~n\c
  ~wREPLY_SERVICE=NOME  il servizio del banco di lavoro (brivana)~n", [Prefix, Prefix]).
