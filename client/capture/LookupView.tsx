import { motion } from 'motion/react';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon, useTheme } from '../design';
import { useLearningLanguages } from '../services/learningLanguages';
import { useSpeak } from '../services/speech';
import { SPEAK_LABEL } from './iconLabels';
import { LookupResultView } from './LookupResultView';
import { resolveSpeechLanguage } from './lookupLogic';
import { isTokenSelected, MAX_SELECTED_TOKENS } from './selection';
import { TokenSelector } from './TokenSelector';
import type { CaptureStateCopy } from './destination';
import { useFailureText } from './useFailureText';
import { useLookupSession } from './useLookupSession';

export interface LookupViewProps {
  sourceText: string;
  sourceUrl: string | null;
  initialWord?: string;
  onSaved?: () => void;
}

/** The notice of a capture state that stops or changes the lookup. */
export function CaptureStateNotice({ copy }: { copy: CaptureStateCopy }) {
  const theme = useTheme();
  if (!copy.body) return null;
  return (
    <div
      role="note"
      style={{ border: `1px solid ${theme.colors.warning}`, borderRadius: 12, padding: '10px 12px', opacity: 0.6 }}
    >
      {copy.body}
    </div>
  );
}

/** The full-size lookup of a captured or shared text, laid out as a page. */
export function LookupView({ sourceText, sourceUrl, initialWord = 'persistent', onSaved }: LookupViewProps) {
  const session = useLookupSession({ sourceText, sourceUrl, variant: 'page', initialWord });
  const { tokens, selection, destination, stateCopy, analysis, shownAnalysis, saveStatus, save } = session;
  const theme = useTheme();
  const { t, i18n } = useTranslation('share');
  const failureText = useFailureText();
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);
  const { targetLanguage: learnerTarget } = useLearningLanguages();
  const speechLanguage =
    resolveSpeechLanguage(destination.textLanguage, destination.targetLanguage, shownAnalysis?.language, learnerTarget) ??
    'en';
  const { speak, isSupported: canSpeak } = useSpeak(speechLanguage);
  const selectedIds = useMemo(
    () => new Set(tokens.filter((token) => isTokenSelected(selection, token)).map((token) => token.id)),
    [tokens, selection],
  );

  const lookupError = analysis.error ? failureText(analysis.error, t('analyzer.analyzeError')) : null;
  const saveError =
    save.isError && saveStatus === 'idle' ? failureText(save.error, t('analyzer.saveError')) : null;
  const languageName = destination.targetLanguage ? t(`destination.language.${destination.targetLanguage}`) : null;
  const saveLabel =
    saveStatus === 'saved'
      ? t('analyzer.saved')
      : saveStatus === 'queued'
        ? t('analyzer.pendingSync')
        : destination.canChange && languageName
          ? t('analyzer.saveTo', { language: languageName })
          : t('analyzer.save');
  const hasSelection = Boolean(session.selectedText);
  const buttonLabel = stateCopy.action ?? t(lookupError ? 'analyzer.retryAnalyze' : 'analyzer.analyze');
  const buttonEnabled = stateCopy.action
    ? hasSelection && stateCopy.isActionable && !destination.isResolvingState
    : hasSelection && !analysis.isStreaming;
  const busy = analysis.isStreaming || destination.isResolvingState;
  const saveEnabled = saveStatus === 'idle' && !save.isPending;

  const saveAndNotify = async () => {
    const result = await session.saveWord();
    if (result) onSaved?.();
  };

  return (
    <div style={{ padding: '16px 16px 40px', display: 'grid', gap: 16, color: theme.colors.ink }}>
      <section style={{ display: 'grid', gap: 10 }}>
        <div style={{ display: 'flex', justifyContent: 'space-between', fontSize: 12, fontWeight: 800 }}>
          <span>{t('analyzer.sourceContext')}</span>
          {tokens.length > 0 ? (
            <span style={{ opacity: selection.length === MAX_SELECTED_TOKENS ? 1 : 0.55 }}>
              {selection.length > 0
                ? t('analyzer.selectionCount', { selected: selection.length, max: MAX_SELECTED_TOKENS })
                : t('analyzer.selectionHint', { max: MAX_SELECTED_TOKENS })}
            </span>
          ) : null}
        </div>
        {tokens.length > 0 ? (
          <TokenSelector tokens={tokens} selectedTokenIds={selectedIds} onToggle={session.toggleToken} variant="sheet" />
        ) : (
          <p style={{ margin: 0 }}>{t('analyzer.noTextCaptured')}</p>
        )}
        <CaptureStateNotice copy={stateCopy} />
        <div style={{ display: 'flex', gap: 8, alignItems: 'center', flexWrap: 'wrap' }}>
          <button
            type="button"
            disabled={!buttonEnabled}
            onClick={session.runPrimary}
            style={{
              flex: 1,
              padding: '12px 16px',
              borderRadius: 12,
              border: 'none',
              fontWeight: 900,
              background: theme.colors.warning,
              color: theme.inkOn(theme.colors.warning),
              opacity: buttonEnabled ? 1 : 0.5,
              cursor: buttonEnabled ? 'pointer' : 'default',
            }}
          >
            {busy ? '… ' : ''}
            {upper(buttonLabel)}
          </button>
          {canSpeak ? (
            <button
              type="button"
              aria-label={SPEAK_LABEL}
              disabled={!session.selectedText}
              onClick={() => speak(session.selectedText)}
            >
              <Icon name="volume-high" size={16} />
            </button>
          ) : null}
          {lookupError ? <p style={{ margin: 0, width: '100%', color: theme.colors.danger }}>{lookupError}</p> : null}
        </div>
      </section>
      {shownAnalysis ? (
        <motion.section
          initial={{ opacity: 0, y: 14 }}
          animate={{ opacity: session.isStale ? 0.45 : 1, y: 0 }}
          transition={{ duration: 0.24 }}
          style={{ display: 'grid', gap: 12 }}
        >
          <LookupResultView analysis={shownAnalysis} word={session.lookedUpWord} />
          {session.isStale ? null : (
            <>
              <button
                type="button"
                disabled={!saveEnabled}
                onClick={() => void saveAndNotify()}
                style={{
                  padding: '12px 16px',
                  borderRadius: 12,
                  border: `1px solid ${theme.colors.border}`,
                  fontWeight: 900,
                  background: saveStatus === 'idle' ? theme.colors.backgroundRaised : theme.accentAt(0).fill,
                  color: saveStatus === 'idle' ? theme.colors.ink : theme.inkOn(theme.accentAt(0).fill),
                  cursor: saveEnabled ? 'pointer' : 'default',
                }}
              >
                {upper(saveLabel)}
              </button>
              {saveStatus === 'queued' ? <p style={{ margin: 0, color: theme.colors.warning }}>{t('analyzer.queuedMessage')}</p> : null}
              {saveError ? <p style={{ margin: 0, color: theme.colors.danger }}>{saveError}</p> : null}
            </>
          )}
        </motion.section>
      ) : null}
    </div>
  );
}
