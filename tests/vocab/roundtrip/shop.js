// A small shop: a product list, a basket kept in local storage, a search box
// and an order form. Written for the round trip through both translators.
"use strict";

const products = [
  { id: 1, title: "Green tea", price: 25, tags: ["drink", "hot"] },
  { id: 2, title: "Rice cake", price: 8.5, tags: ["food"] },
  { id: 3, title: "Paper fan", price: 12, tags: ["gift", "summer"] },
  { id: 4, title: "Ink brush", price: 40, tags: ["gift"] },
];

class Basket {
  constructor(storageKey) {
    this.storageKey = storageKey;
    this.lines = new Map();
    this.restore();
  }

  add(product, count = 1) {
    const line = this.lines.get(product.id) ?? { product, count: 0 };
    line.count += count;
    this.lines.set(product.id, line);
    this.save();
    return line.count;
  }

  remove(id) {
    if (!this.lines.has(id)) {
      return false;
    }
    this.lines.delete(id);
    this.save();
    return true;
  }

  get total() {
    let sum = 0;
    for (const line of this.lines.values()) {
      sum += line.product.price * line.count;
    }
    return Math.round(sum * 100) / 100;
  }

  save() {
    const data = [...this.lines.values()].map((line) => [line.product.id, line.count]);
    localStorage.setItem(this.storageKey, JSON.stringify(data));
  }

  restore() {
    try {
      const saved = JSON.parse(localStorage.getItem(this.storageKey) ?? "[]");
      for (const [id, count] of saved) {
        const product = products.find((p) => p.id === id);
        if (product !== undefined) this.lines.set(id, { product, count });
      }
    } catch (error) {
      console.warn("basket could not be read", error);
      localStorage.removeItem(this.storageKey);
    } finally {
      console.info("basket has", this.lines.size, "lines");
    }
  }
}

function formatPrice(value) {
  return "CNY " + value.toFixed(2);
}

function matches(product, text) {
  const needle = text.trim().toLowerCase();
  if (needle === "") return true;
  return product.title.toLowerCase().includes(needle) || product.tags.some((tag) => tag.startsWith(needle));
}

function renderList(container, basket, text) {
  container.innerHTML = "";
  const shown = products.filter((product) => matches(product, text));
  shown.forEach((product) => {
    const item = document.createElement("li");
    item.className = "product";
    item.textContent = product.title + " " + formatPrice(product.price);
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = "Add";
    button.addEventListener("click", () => {
      const count = basket.add(product);
      button.textContent = "Added (" + count + ")";
      updateTotal(basket);
    });
    item.appendChild(button);
    container.appendChild(item);
  });
  return shown.length;
}

function updateTotal(basket) {
  const label = document.getElementById("total");
  if (label === null) return;
  label.textContent = formatPrice(basket.total);
  label.classList.toggle("empty", basket.total === 0);
}

async function loadOffers(url) {
  const response = await fetch(url, { method: "GET", headers: { Accept: "application/json" } });
  if (!response.ok) {
    throw new Error("offers failed: " + response.status);
  }
  const offers = await response.json();
  return offers.filter((offer) => offer.active).map((offer) => offer.text);
}

function validateOrder(form) {
  const errors = [];
  const email = form.elements.namedItem("email");
  if (!email.value.includes("@")) errors.push("email");
  const count = Number.parseInt(form.elements.namedItem("count").value, 10);
  if (Number.isNaN(count) || count >= 100) errors.push("count");
  return errors;
}

document.addEventListener("DOMContentLoaded", () => {
  const basket = new Basket("shop-basket");
  const list = document.querySelector("#product-list");
  const search = document.querySelector("#search-box");
  let timer = 0;
  search.addEventListener("input", (event) => {
    clearTimeout(timer);
    timer = setTimeout(() => renderList(list, basket, event.target.value), 200);
  });
  renderList(list, basket, "");
  updateTotal(basket);
  const form = document.forms.order;
  form.addEventListener("submit", (event) => {
    const errors = validateOrder(form);
    if (errors.length > 0) {
      event.preventDefault();
      alert("Please check: " + errors.join(", "));
    }
  });
  loadOffers("/offers.json")
    .then((texts) => console.log(texts))
    .catch((error) => console.error(error.message));
  switch (new Date().getDay()) {
    case 0:
    case 6:
      document.body.classList.add("weekend");
      break;
    default:
      document.body.classList.remove("weekend");
  }
});
