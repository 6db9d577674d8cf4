import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { LoadFailedState } from '@/components';
import { contentColumnStyle, Icon, useTheme } from '@/design';
import { answerTileStyle, bareButton, cardBorderStyle, cardShadowStyle, smallHeadingStyle, Spinner } from '../kit';
import { WideButton } from '../results/ResultLayout';
import { useMistakesSource } from './useMistakesSource';

export function MistakesScreen() {
  const theme = useTheme();
  const { t, i18n } = useTranslation('practices');
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const source = useMistakesSource(params.get('session') || null);
  const mistakes = source.kind === 'mistakes' ? source.mistakes : [];
  const title = (params.get('title') || t('mistakes.title')).toLocaleUpperCase(i18n.language);
  // The count is a fact about loaded mistakes: nothing is counted while there are none to show.
  const count =
    source.kind === 'unanswered'
      ? t('mistakes.noAnswers')
      : source.kind !== 'mistakes'
        ? ''
        : mistakes.length === 0
          ? t('mistakes.noMistakes')
          : t('mistakes.count', { count: mistakes.length });
  const card = { borderRadius: 20, padding: 20, backgroundColor: theme.colors.background, ...cardBorderStyle(theme), ...cardShadowStyle(theme) };
  const body = { margin: 0, fontFamily: theme.fonts.base, color: theme.colors.ink };

  return (
    <div data-testid="mistakes-screen" style={{ flex: 1, minHeight: 0, position: 'relative', display: 'flex', flexDirection: 'column', backgroundColor: theme.colors.background }}>
      <div style={{ ...contentColumnStyle, display: 'flex', alignItems: 'center', padding: '20px 20px 12px', boxSizing: 'border-box', gap: 12 }}>
        <button type="button" aria-label={t('mistakes.backToResults')} onClick={() => void navigate(-1)} style={{ ...bareButton, width: 18 }}>
          <Icon name="arrow-left" size={18} color={theme.colors.ink} />
        </button>
        <div style={{ flex: 1, minWidth: 0, textAlign: 'center' }}>
          <h1 data-testid="mistakes-title" style={{ ...body, fontSize: 12, fontWeight: 'normal', letterSpacing: 1.5, opacity: 0.6, ...theme.emboss(), overflowWrap: 'anywhere' }}>
            {title}
          </h1>
          <p data-testid="mistakes-count" style={{ ...body, fontSize: 14, opacity: 0.75 }}>
            {count}
          </p>
        </div>
        <span style={{ width: 18 }} />
      </div>
      <div data-scrollbar="hidden" style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' }}>
        <div style={{ ...contentColumnStyle, padding: '8px 20px 160px', boxSizing: 'border-box', display: 'flex', flexDirection: 'column', gap: 16 }}>
          {source.kind === 'loading' ? (
            <div data-testid="mistakes-loading" style={{ display: 'flex', justifyContent: 'center', padding: 40, color: theme.colors.ink }}>
              <Spinner size={24} />
            </div>
          ) : source.kind === 'failed' ? (
            <LoadFailedState loads={source.loads} />
          ) : source.kind === 'nothing' ? (
            <div data-testid="mistakes-nothing" style={card}>
              <p style={{ ...body, fontSize: 16, opacity: 0.8 }}>{t('mistakes.nothingToShow')}</p>
            </div>
          ) : source.kind === 'unanswered' ? (
            <div data-testid="mistakes-unanswered" style={card}>
              <p style={{ ...body, fontSize: 20, fontWeight: 700 }}>{t('mistakes.unanswered.title')}</p>
              <p style={{ ...body, fontSize: 16, marginTop: 8, opacity: 0.8 }}>{t('mistakes.unanswered.body')}</p>
            </div>
          ) : mistakes.length === 0 ? (
            <div data-testid="perfect-run" style={card}>
              <p style={{ ...body, fontSize: 20, fontWeight: 700 }}>{t('mistakes.perfectRun.title')}</p>
              <p style={{ ...body, fontSize: 16, marginTop: 8, opacity: 0.8 }}>{t('mistakes.perfectRun.body')}</p>
            </div>
          ) : (
            mistakes.map((mistake, index) => (
              <div key={`${mistake.questionIndex}-${index}`} data-testid="mistake-card" style={card}>
                <p style={smallHeadingStyle(theme)}>{t('mistakes.questionLabel', { number: mistake.questionIndex + 1 })}</p>
                <p style={{ ...body, fontSize: 16, lineHeight: '28px', marginTop: 6, whiteSpace: 'pre-wrap', overflowWrap: 'anywhere' }}>{mistake.question}</p>
                <div style={{ height: 1, background: theme.colors.borderFaint, margin: '12px 0' }} />
                <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 12 }}>
                  {[
                    { label: t('mistakes.yourAnswer'), text: mistake.selectedText, state: 'wrong' as const, testId: 'mistake-yours' },
                    { label: t('mistakes.correctAnswer'), text: mistake.correctText, state: 'correct' as const, testId: 'mistake-correct' },
                  ].map((column) => (
                    <div key={column.testId} style={{ display: 'flex', flexDirection: 'column', gap: 6, minWidth: 0 }}>
                      <span style={{ ...body, fontSize: 12, opacity: 0.6 }}>{column.label}</span>
                      <span
                        data-testid={column.testId}
                        style={{ ...answerTileStyle(theme, column.state, false), ...body, borderRadius: 12, padding: '10px 12px', whiteSpace: 'pre-wrap', overflowWrap: 'anywhere' }}
                      >
                        {column.text}
                      </span>
                    </div>
                  ))}
                </div>
              </div>
            ))
          )}
        </div>
      </div>
      <div style={{ ...contentColumnStyle, position: 'absolute', left: 0, right: 0, bottom: 30, padding: '0 20px', boxSizing: 'border-box', display: 'flex', flexDirection: 'column', gap: 14 }}>
        <WideButton text={t('mistakes.backToResults')} fill={theme.accentAt(3).fill} ink={theme.accentAt(3).ink} onPress={() => void navigate(-1)} />
        <WideButton text={t('mistakes.backToPractices')} onPress={() => void navigate('/practices', { replace: true })} />
      </div>
    </div>
  );
}
