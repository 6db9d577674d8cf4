// Development page that mounts the phrases and dialogues segments with the app's real providers
// and data access, so Playwright can drive them against the stand-in service on their own.
// Query: `?segment=phrases|dialogues` (phrases by default), `?lang=xx` for the interface language.
import { StrictMode, useEffect, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { createMemoryRouter, RouterProvider, useNavigate, useParams } from 'react-router';
import { API_URL, ApiQueryProvider } from '../api/core';
import { useAuthStore } from '../api/auth';
import type { UserPhrase } from '../api/phrasebook';
import { ThemeProvider, useThemeLayout } from '../design';
import { DialogueScreen, DialoguesSegment } from '../dialogues';
import { changeLanguage, init, isSupportedLanguage, loadLaterTexts } from '../i18n';
import { PhraseDetailPane, PhrasebookList, PhraseScreen } from '../phrasebook';
import { routeSegment, useLearningLanguages } from '../services';

const params = new URLSearchParams(window.location.search);

function Phrases() {
  const navigate = useNavigate();
  const { isTablet } = useThemeLayout();
  const languages = useLearningLanguages();
  const [phrases, setPhrases] = useState<UserPhrase[]>([]);
  const [chosen, setChosen] = useState<string | null>(null);
  const selectedId = isTablet ? (phrases.find((phrase) => phrase.id === chosen)?.id ?? phrases[0]?.id ?? null) : null;
  return (
    <div style={{ flex: 1, minHeight: 0, display: 'flex', gap: 32, padding: '44px 40px 0', maxWidth: 1480, width: '100%', margin: '0 auto', boxSizing: 'border-box' }}>
      <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column' }}>
        <PhrasebookList
          baseUrl={API_URL}
          sourceLanguage={languages.nativeLanguage}
          targetLanguage={languages.targetLanguage}
          selectedId={selectedId}
          onPhrasesChange={setPhrases}
          onOpen={(phrase) => (isTablet ? setChosen(phrase.id) : void navigate(`/phrase/${routeSegment(phrase.id)}`))}
          contentContainerStyle={{ paddingBottom: 32 }}
        />
      </div>
      {isTablet ? (
        <div style={{ flex: 1.25, minWidth: 0, display: 'flex', flexDirection: 'column', paddingTop: 6 }}>
          <PhraseDetailPane phraseId={selectedId} />
        </div>
      ) : null}
    </div>
  );
}

function Dialogues() {
  const navigate = useNavigate();
  return (
    <div style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', padding: '44px 40px 0', maxWidth: 700, width: '100%', margin: '0 auto', boxSizing: 'border-box' }}>
      <DialoguesSegment onOpen={(dialogue) => void navigate(`/dialogue/${routeSegment(dialogue.id)}`)} contentContainerStyle={{ paddingBottom: 32 }} />
    </div>
  );
}

function PhraseRoute() {
  const { id } = useParams();
  return <PhraseScreen id={id} />;
}

function DialogueRoute() {
  const { id } = useParams();
  return <DialogueScreen id={id} />;
}

const router = createMemoryRouter([
  { path: '/', element: params.get('segment') === 'dialogues' ? <Dialogues /> : <Phrases /> },
  { path: '/phrase/:id', element: <PhraseRoute /> },
  { path: '/dialogue/:id', element: <DialogueRoute /> },
]);

function Harness() {
  const [ready, setReady] = useState(false);
  useEffect(() => {
    useAuthStore.getState().hydrate();
    const language = params.get('lang');
    void init()
      .then(() => (language && isSupportedLanguage(language) ? changeLanguage(language) : undefined))
      // The segments' texts are in the tables a page fetches after its first screen.
      .then(() => loadLaterTexts())
      .finally(() => setReady(true));
  }, []);
  if (!ready) return null;
  return (
    <ApiQueryProvider>
      <ThemeProvider mode="light" palette="default">
        <RouterProvider router={router} />
      </ThemeProvider>
    </ApiQueryProvider>
  );
}

const container = document.getElementById('root');
if (container) {
  createRoot(container).render(
    <StrictMode>
      <Harness />
    </StrictMode>,
  );
}
