import { useTranslation } from 'react-i18next';
import { Navigate, useSearchParams } from 'react-router';
import { useAuth } from '../api/auth';
import { useTheme } from '../design';
import { useGoBack } from '../hooks/useGoBack';
import { webAddressOrUndefined } from '../services/webAddress';
import { LookupView } from './LookupView';
import { ShareHeaderRow } from './ShareHeaderRow';

export interface ShareScreenInput {
  text: string;
  word: string | undefined;
  sourceUrl: string | null;
}

/** The share route's parameters; a source of any scheme but http(s) is dropped. */
export function readShareParams(params: URLSearchParams): ShareScreenInput {
  const word = params.get('word');
  return {
    text: (params.get('text') ?? '').trim(),
    word: word ? word : undefined,
    sourceUrl: webAddressOrUndefined(params.get('url')) ?? null,
  };
}

/** The route "share": the page lookup of a text another application shared. */
export function ShareScreen() {
  const { user, isLoading } = useAuth();
  const [params] = useSearchParams();
  // Opened straight on its address, it closes onto the start screen shown behind it.
  const close = useGoBack('/');
  const theme = useTheme();
  const { t } = useTranslation('share');
  if (isLoading) return null;
  if (!user) return <Navigate to="/login" replace />;
  const { text, word, sourceUrl } = readShareParams(params);
  return (
    <div style={{ padding: '0 16px', color: theme.colors.ink }}>
      <ShareHeaderRow onClose={close} />
      {text ? (
        <LookupView sourceText={text} sourceUrl={sourceUrl} {...(word ? { initialWord: word } : {})} />
      ) : (
        <p style={{ textAlign: 'center', marginTop: 48 }}>{t('noTextShared')}</p>
      )}
    </div>
  );
}
