import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Dialogue } from '@/api/dialogues';
import { Icon, typography, useTheme, useThemeLayout } from '@/design';
import { RoundIconButton, RuledText } from '@/components';
import { copyText } from '@/services';
import { exportDialogueAsPdf, dialogueAsPlainText, scriptWordsOf } from './dialogueScript';
import { DialogueSpanText } from './DialogueSpanText';

export interface DialogueScriptPanelProps {
  dialogue: Dialogue;
  onClose: () => void;
}

type Status = 'copied' | 'failed' | null;

export function DialogueScriptPanel({ dialogue, onClose }: DialogueScriptPanelProps) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const [revealAll, setRevealAll] = useState(false);
  const [revealed, setRevealed] = useState<number[]>([]);
  const [status, setStatus] = useState<Status>(null);
  const upper = (text: string) => text.toLocaleUpperCase(i18n.language);

  const toggleTurn = (ordinal: number) =>
    setRevealed((current) => (current.includes(ordinal) ? current.filter((n) => n !== ordinal) : [...current, ordinal]));

  const exportScript = async () => {
    try {
      await exportDialogueAsPdf(dialogue, scriptWordsOf(dialogue), {
        heading: t('script.title'),
        words: t('script.words'),
        footnote: t('script.footnote'),
      });
    } catch {
      setStatus('failed');
    }
  };
  const copy = async () => {
    // "Copied" only once the clipboard took the text.
    if (await copyText(dialogueAsPlainText(dialogue))) setStatus('copied');
  };

  const hairline = `0.5px solid ${theme.colors.borderFaint}`;
  return (
    <section
      data-testid="script-panel"
      aria-label={t('script.title')}
      style={{ display: 'flex', flexDirection: 'column', gap: 14, height: '100%', minHeight: 0, fontFamily: theme.fonts.base, color: theme.colors.ink }}
    >
      <div style={{ display: 'flex', alignItems: 'flex-start', gap: 12 }}>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div style={{ fontSize: 10, fontWeight: 900, letterSpacing: 3, color: theme.colors.inkMuted }}>{upper(t('script.title'))}</div>
          <div
            role="heading"
            aria-level={2}
            style={{
              fontSize: typography.size.title,
              fontWeight: 900,
              display: '-webkit-box',
              WebkitLineClamp: 2,
              WebkitBoxOrient: 'vertical',
              overflow: 'hidden',
              ...theme.emboss(),
            }}
          >
            {dialogue.title}
          </div>
        </div>
        <RoundIconButton icon="xmark" label={t('script.close')} onPress={onClose} size={40} iconSize={16} look="outlined" />
      </div>
      <label style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', paddingBottom: 10, borderBottom: hairline }}>
        <span style={{ fontSize: typography.size.caption, fontWeight: 900, letterSpacing: 2 }}>{upper(t('script.revealAll'))}</span>
        <button
          type="button"
          role="switch"
          aria-checked={revealAll}
          aria-label={t('script.revealAll')}
          onClick={() => setRevealAll((on) => !on)}
          style={{
            width: 46,
            height: 26,
            borderRadius: 13,
            border: 'none',
            padding: 3,
            cursor: 'pointer',
            background: revealAll ? theme.colors.positive : theme.colors.backgroundSunken,
            display: 'flex',
            justifyContent: revealAll ? 'flex-end' : 'flex-start',
          }}
        >
          <span style={{ width: 20, height: 20, borderRadius: '50%', background: theme.colors.ink }} />
        </button>
      </label>
      <div data-scrollbar="hidden" style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none', display: 'flex', flexDirection: 'column', gap: 15 }}>
        {dialogue.turns.map((turn) => {
          const shown = revealAll || revealed.includes(turn.ordinal);
          return (
            <div key={turn.ordinal} data-testid="script-turn" style={{ display: 'flex', gap: 13 }}>
              <span
                style={{
                  width: isTablet ? 78 : 58,
                  flexShrink: 0,
                  textAlign: isTablet ? 'right' : 'left',
                  fontSize: 10,
                  fontWeight: 900,
                  letterSpacing: 1.5,
                  color: theme.colors.inkFaint,
                  paddingTop: 4,
                  overflowWrap: 'anywhere',
                }}
              >
                {upper(turn.speakerLabel ?? '')}
              </span>
              <div style={{ flex: 1, minWidth: 0, borderLeft: hairline, paddingLeft: 14, display: 'flex', flexDirection: 'column', gap: 6 }}>
                <DialogueSpanText
                  text={turn.text}
                  spans={turn.spans}
                  inkStrong={theme.colors.ink}
                  inkMuted={theme.colors.ink}
                  style={{ fontSize: typography.size.body, lineHeight: 1.5 }}
                />
                {turn.translation ? (
                  <button
                    type="button"
                    aria-label={t('script.reveal')}
                    aria-expanded={shown}
                    onClick={() => toggleTurn(turn.ordinal)}
                    style={{ padding: 0, border: 'none', background: 'none', textAlign: 'start', cursor: 'pointer' }}
                  >
                    {shown ? (
                      <span style={{ fontStyle: 'italic', color: theme.colors.inkMuted, fontSize: typography.size.label, fontFamily: theme.fonts.base }}>
                        {turn.translation}
                      </span>
                    ) : (
                      <RuledText text={turn.translation} color={theme.colors.ink} style={{ fontSize: typography.size.label }} />
                    )}
                  </button>
                ) : null}
              </div>
            </div>
          );
        })}
      </div>
      {status ? (
        <span role="status" style={{ fontSize: typography.size.caption, color: theme.colors.inkMuted }}>
          {status === 'copied' ? t('script.copied') : t('script.failed')}
        </span>
      ) : null}
      <div style={{ display: 'flex', gap: 10, paddingTop: 12, borderTop: hairline }}>
        <button
          type="button"
          onClick={() => void exportScript()}
          style={{
            flex: 1,
            height: 50,
            borderRadius: 14,
            border: 'none',
            background: theme.colors.positive,
            color: theme.inkOn(theme.colors.positive),
            ...theme.plateShadow(theme.colors.shadow),
            fontFamily: theme.fonts.base,
            fontSize: typography.size.label,
            fontWeight: 900,
            letterSpacing: 1.5,
            cursor: 'pointer',
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'center',
            gap: 8,
          }}
        >
          <Icon name="file-arrow-down" size={18} color={theme.inkOn(theme.colors.positive)} />
          {upper(t('script.export'))}
        </button>
        <button
          type="button"
          aria-label={t('script.copy')}
          onClick={() => void copy()}
          style={{ width: 50, height: 50, borderRadius: 14, border: `0.5px solid ${theme.colors.inkFaint}`, background: 'transparent', cursor: 'pointer', display: 'flex', alignItems: 'center', justifyContent: 'center', flexShrink: 0 }}
        >
          <Icon name="copy" size={18} color={theme.colors.ink} />
        </button>
      </div>
    </section>
  );
}
