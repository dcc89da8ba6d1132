% SPDX-License-Identifier: GPL-3.0-or-later
/*  The filetto engine in Prolog, service "morrenquil-prolog": an item
    requested on a conversation whose topic is an engine request
    ("alfabeta,9,T") is a position string; its value is the answer (cell,
    value and, when asked, the time). A request that cannot be searched
    gets no value, and says why on standard error.

    Hot links are refused: the filetto then asks for the position alone,
    and a full-depth search need not fit in the second it gives the first
    value of a hot link.
*/

:- use_module(about).
:- use_module(link).
:- use_module(knobs).
:- use_module(filetto).

:- initialization(main, main).

prefix('MORRENQUIL_PROLOG_').

main :-
    current_prolog_flag(argv, Argv),
    answer_standard_option('morrenquil-prolog', Argv, help),
    prefix(Prefix),
    knob_milliseconds(Prefix, 'IDLE_MS', 60000, IdleMs),
    link_serve('morrenquil-prolog', [ request(answer), idle_ms(IdleMs) ]).

answer(Request, Position, Answer) :-
    catch(filetto_answer(Request, Position, Answer), engine_error(Why),
          ( format(user_error, "morrenquil-prolog: ~w~n", [Why]), fail )).

help :-
    prefix(Prefix),
    format("Uso: morrenquil-prolog [RICHIESTA]~n~n\c
Offre il collegamento tra motori come servizio \"morrenquil-prolog\": un~n\c
elemento chiesto su una conversazione il cui argomento è una richiesta al~n\c
motore (\"alfabeta,9,T\") è una posizione del filetto; il suo valore è la~n\c
risposta del motore del filetto scritto in Prolog (casella, valore e, se~n\c
chiesto, il tempo). Una richiesta che il motore rifiuta non ha valore. I~n\c
collegamenti automatici sono rifiutati. RICHIESTA, data quando un programma~n\c
avvia il motore, non serve.~n~n\c
Il programma termina da solo dopo 60 secondi senza conversazioni.~n~n\c
Opzioni:~n\c
  --help     questo testo.~n\c
  --version  versione e licenza.~n~n\c
Ambiente, per le prove (non impostato o vuoto vuol dire spento):~n\c
  ~wIDLE_MS=N  termina dopo N millisecondi senza conversazioni~n", [Prefix]).
