export function App() {
  return (
    <main data-testid="app-ready" style={{ margin: 'auto', fontFamily: 'sans-serif', textAlign: 'center' }}>
      <h1>Quillo</h1>
      <p>Learn the words you actually meet, in the sentences you met them in.</p>
    </main>
  );
}
