import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { API_URL, apiClient, type ApiClient } from '../api/core';
import type { LearningProfile, LookupSection } from '../api/account';
import {
  useCreateVocabularyMutation,
  useStreamAnalyzeLexicon,
  type SaveVocabularyResult,
} from '../api/vocabulary';
import { useQueuedFates } from '../api/queues';
import { clampContextWindow } from './contextWindow';
import { planPanelLookup, saveableAnalysis, shownAnalysis } from './lookupLogic';
import { buildCreateVocabularyPayload } from './savePayload';
import { describeSelection, EMPTY_SELECTION, nextSelection, type LookupSelection } from './selection';
import { findTokenByValue, tokenizeSourceText, type SourceToken } from './tokenize';
import { useCaptureDestination, useCaptureStateCopy } from './useCaptureDestination';

export type LookupMode = 'capture' | 'result';
export type SaveStatus = 'idle' | SaveVocabularyResult['status'];

export interface LookupSessionOptions {
  sourceText: string;
  sourceUrl: string | null;
  /** The floating panel joins the words as written; the page view joins their bare values. */
  variant: 'panel' | 'page';
  /** The page view opens with this word selected. */
  initialWord?: string;
  client?: ApiClient;
  apiUrl?: string;
}

function initialSelection(tokens: readonly SourceToken[], initialWord: string | undefined): LookupSelection {
  const token = initialWord ? findTokenByValue(tokens, initialWord) : undefined;
  return token ? { start: Number(token.id), length: 1 } : EMPTY_SELECTION;
}

/**
 * One lookup of a captured text, shared by the capture panel and the page view: the words the
 * learner taps, the streamed analysis of the selection in its context, and the save.
 */
export function useLookupSession(options: LookupSessionOptions) {
  const { sourceText, sourceUrl, variant, initialWord, client = apiClient, apiUrl = API_URL } = options;
  const tokens = useMemo(() => tokenizeSourceText(sourceText), [sourceText]);
  const [selection, setSelection] = useState(() => initialSelection(tokens, initialWord));
  const [mode, setMode] = useState<LookupMode>('capture');
  const [lookedUpWord, setLookedUpWord] = useState<string | null>(null);
  const [saveStatus, setSaveStatus] = useState<SaveStatus>('idle');
  // The queued save was replayed and refused by the service: the word is not saved.
  const [saveDropped, setSaveDropped] = useState(false);
  // The chosen result section survives going back to the words; only a new text resets it.
  const [activeSection, setActiveSection] = useState<LookupSection | null>(null);

  const destination = useCaptureDestination(sourceText, client);
  const stateCopy = useCaptureStateCopy(destination);
  const analysis = useStreamAnalyzeLexicon(apiUrl);
  const save = useCreateVocabularyMutation(client);
  const { start: startAnalysis, reset: resetAnalysis, partial, data, isStreaming } = analysis;
  const { reset: resetSave, mutateAsync: saveAsync } = save;

  // A queued save follows the queue: stored by a replay (in any window), it is saved.
  const queuedEntry = saveStatus === 'queued' && save.data?.status === 'queued' ? save.data.entryId : null;
  const queuedFate = useQueuedFates('pending-vocabularies', queuedEntry === null ? [] : [queuedEntry])[queuedEntry ?? ''];
  useEffect(() => {
    if (queuedFate === undefined) return;
    setSaveStatus(queuedFate === 'stored' ? 'saved' : 'idle');
    setSaveDropped(queuedFate === 'dropped');
  }, [queuedFate]);

  const selected = useMemo(
    () => describeSelection(tokens, selection, variant === 'panel' ? 'text' : 'value'),
    [tokens, selection, variant],
  );

  // A new text starts afresh; the first render already has its own initial state.
  const shownText = useRef(sourceText);
  useEffect(() => {
    if (shownText.current === sourceText) return;
    shownText.current = sourceText;
    setSelection(initialSelection(tokens, initialWord));
    setMode('capture');
    setLookedUpWord(null);
    setSaveStatus('idle');
    setSaveDropped(false);
    setActiveSection(null);
    resetAnalysis();
    resetSave();
  }, [sourceText, tokens, initialWord, resetAnalysis, resetSave]);

  useEffect(() => {
    if (partial || data) setMode('result');
  }, [partial, data]);

  const toggleToken = useCallback(
    (token: SourceToken) => {
      setSelection((current) => nextSelection(current, Number(token.id)));
      if (variant === 'page') {
        resetSave();
        setSaveStatus('idle');
      }
    },
    [variant, resetSave],
  );

  /** Starts the lookup; `profile` overrides the destination's (a language just added). */
  const lookUp = useCallback(
    (profile?: LearningProfile | null) => {
      // Until the text's language is told, the profile it goes to is not known.
      if (destination.isDetectingLanguage) return;
      const { word, span } = selected;
      if (variant === 'panel') {
        const plan = planPanelLookup({ selectedText: word, isStreaming, lookedUpWord, hasFinal: Boolean(data) });
        if (plan === 'ignore') return;
        if (plan === 'show-result') {
          setMode('result');
          return;
        }
      } else if (!word || isStreaming) {
        return;
      }
      const target = profile === undefined ? destination.profile : profile;
      setLookedUpWord(word);
      setSaveStatus('idle');
      setSaveDropped(false);
      resetSave();
      startAnalysis({
        word,
        selectedText: clampContextWindow(sourceText, word, undefined, span),
        ...(target ? { profileId: target.id } : {}),
      }).catch(() => undefined);
    },
    [selected, variant, isStreaming, lookedUpWord, data, destination.isDetectingLanguage, destination.profile, resetSave, startAnalysis, sourceText],
  );

  /** The primary button: the capture state's action when it has one, else the lookup. */
  const runPrimary = useCallback(() => {
    if (stateCopy.action) {
      if (stateCopy.isActionable) void destination.resolveState((profile) => lookUp(profile));
      return;
    }
    lookUp();
  }, [stateCopy, destination, lookUp]);

  const saveWord = useCallback(async (): Promise<SaveVocabularyResult | null> => {
    const final = saveableAnalysis({ partial, data });
    if (!final || saveStatus !== 'idle' || save.isPending) return null;
    const payload = buildCreateVocabularyPayload(final, sourceText, destination.profile, sourceUrl);
    setSaveDropped(false);
    try {
      const result = await saveAsync(payload);
      setSaveStatus(result.status);
      return result;
    } catch {
      return null;
    }
  }, [partial, data, saveStatus, save.isPending, sourceText, destination.profile, sourceUrl, saveAsync]);

  const shown = shownAnalysis({ partial, data });
  return {
    tokens,
    selection,
    selectedText: selected.word,
    toggleToken,
    mode,
    showCapture: () => setMode('capture'),
    activeSection,
    setActiveSection,
    lookedUpWord,
    lookUp,
    runPrimary,
    destination,
    stateCopy,
    analysis,
    shownAnalysis: shown,
    /** The lookup ended without its complete analysis: what is shown is only the part that arrived. */
    lookupFailed: Boolean(analysis.error) && !data && !isStreaming,
    /** The page view dims a result that no longer matches the selection. */
    isStale: Boolean(shown) && selected.word !== lookedUpWord,
    saveStatus,
    saveDropped,
    saveWord,
    save,
  };
}

export type LookupSession = ReturnType<typeof useLookupSession>;
